// The about and privacy texts of each edition in Finnish and English, and the operators' home pages.
#include "app/config/edition_texts.hpp"

namespace {

// The resort's name in the genitive, as the opening paragraph uses it.
const char* genetiivi(const std::string& asiakas) {
  // Only the two names tested here have a form of their own; any other key gets the Selko form, so
  // a new ski edition needs its own line before skiAboutFi is called for it.
  if (asiakas == "Vaaro") return "Vaaron";
  if (asiakas == "Kupura") return "Kupuran";
  return "Selkon";
}

// Starts with a space because it is appended straight after the full stop of the compass entry, in
// the ski text and in the geopark text alike. Without it the two sentences would run together. The
// English hint follows the same rule.
const char* kKompassiOhjeFi =
    " Kalibroi kompassi jokaisella käyttökerralla kääntelemällä laitettasi useaan kertaan sen "
    "kolmen akselin ympäri. Huomaa, että magneettiset häiriöt (puhelimen suojakotelo, sähkölaitteet, "
    "metallirakenteet) vaikuttavat helposti kompassin tarkkuuteen.";
const char* kKompassiOhjeEn =
    " Calibrate the compass each time you use it by turning your device several times about its "
    "three axes. Note that magnetic disturbances (a phone case, electric appliances, metal "
    "structures) easily affect the accuracy of the compass.";

// Appends the parts in reading order: introduction, feature list, compass hint, closing words. The
// blank lines between them are line breaks inside the literals, so a part that is moved takes its
// spacing with it.
std::string skiAboutFi(const std::string& asiakas) {
  std::string t = "\n";
  // The genitive opens the sentence and the next literal starts with a space, so "Kupura" gives
  // "Kupuran rinnekartalta näet".
  t += genetiivi(asiakas);
  t += " rinnekartalta näet yhdellä silmäyksellä kaikkien hissien tilan, ja valitsemalla hissin saat "
       "siitä lisätietoa. Tunturia voit tarkastella eri suunnista ja mitata etäisyyksiä. Näet myös "
       "oman sijaintisi ja ilmansuunnat.\n\n";
  t += "Toiminnot:\n"
       "Alkuun: palauta alkuasetelma\n"
       "Kierto: pyöritä ja kallista rinnettä\n"
       "Raahaus: siirrä rinnettä sivu- ja pystysuunnassa\n"
       "Mittaus/Monimittaus: mittaa haluamiesi pisteiden välinen laskennallinen maasto- sekä karttamitta\n"
       "Oma Sijainti: tuo GPS-haulla sijaintisi näkyviin rinnemallissa (Kohdista-toiminto keskittää "
       "näkymän sijaintiisi)\n"
       "Kompassi: tarkastele rinnesuuntia laitteesi kompassin avulla.";
  t += kKompassiOhjeFi;
  // The resort's name stands in its inflected form inside this literal, so the closing words fit
  // no other edition.
  if (asiakas == "Selko")
    t += "\n\nHyviä laskuja Selkon rinteillä!\nOtamme mielellämme vastaan palautetta ja kehitysideoita.";
  return t;
}

// The key itself is shown to the user here, since the English sentence needs no inflected form:
// "Selko" gives "The slope map of Selko shows". Renaming a key therefore changes visible text as
// well as the comparisons.
std::string skiAboutEn(const std::string& asiakas) {
  std::string t = "\n";
  t += "The slope map of " + asiakas +
       " shows the status of all lifts at a glance; choose a lift for more information. You can view "
       "the fell from different directions and measure distances. You also see your own "
       "location and the compass directions.\n\n";
  t += "Features:\n"
       "Reset: bring the view to initial state\n"
       "Rotate: rotate and tilt the 3D-model\n"
       "Drag: move the 3D-model horizontally and vertically\n"
       "Measure/Measure+: measure the map distance and the ground distance based on the model\n"
       "My Location: find your location in the 3D map through GPS (use Focus for centering the view to "
       "your location)\n"
       "Compass: view the 3D model rotated by the compass in your mobile device.";
  t += kKompassiOhjeEn;
  if (asiakas == "Selko")
    t += "\n\nHave a great day on the slopes of Selko!\nWe welcome your feedback and ideas.";
  return t;
}

std::string geoparkAboutFi() {
  std::string t =
      "Geoparkin 3D-kartta esittelee alueen luonto-, kulttuuri- ja matkailukohteet maastomallilla. "
      "Kolmesta kuvakkeesta pääset geoparkin kolmen osa-alueen tarkempiin maastomalleihin.\n\n";
  t += "Toiminnot:\n"
       "Alkuun: palauta alkuasetelma mökkipainikkeests\n"
       "Kierto: pyöritä ja kallista mallia\n"
       "Raahaus: siirrä mallia sivu- ja pystysuunnassa\n"
       "Mittaus/Monimittaus: mittaa haluamiesi pisteiden välinen laskennallinen maasto- sekä karttamitta\n"
       "Oma Sijainti: tuo GPS-haulla sijaintisi näkyviin mallissa (Kohdista-toiminto oikeassa "
       "ylkulmassa keskittää näkymän sijaintiisi)\n"
       "Kompassi: tarkastele suuntia maastossa laitteesi kompassin avulla.";
  t += kKompassiOhjeFi;
  t += "\n\nTervetuloa tutustumaan geoparkiin!";
  return t;
}

std::string geoparkAboutEn() {
  std::string t =
      "The 3D map of the geopark presents the nature, culture and tourism sites of the area on a "
      "terrain model. The three icons take you to the detailed terrain models of the geopark's three "
      "sub-areas.\n\n";
  t += "Other features:\n"
       "Home: bring the view to initial state\n"
       "Rotate: rotate and tilt the 3D-model\n"
       "Drag: move the 3D-model horizontally and vertically\n"
       "Measure/Measure+: measure the map distance and the ground distance based on the model\n"
       "My Location: find your location in the 3D map through GPS (use Focus in the upper-right corner "
       "for centering the view to your location)\n"
       "Compass: view directions with the aid of the 3D models and the compass in your mobile device.";
  t += kKompassiOhjeEn;
  t += "\n\nWelcome to the geopark!";
  return t;
}

// Who answers privacy questions: the maker's contact, set here once for every edition.
struct Yhteystieto {
  // The members are filled by position from the initialiser of kYhteys and share one type, so
  // swapping two of them would still compile and put the wrong text under a label.
  const char* henkilo;
  const char* yritys;
  const char* katuosoite;
  const char* postiosoite;
  // Used only in the English address; yhteystiedot leaves it out of the Finnish one.
  const char* maa;
  const char* ytunnus;
  const char* sahkoposti;
  const char* puhelin;
};
constexpr Yhteystieto kYhteys{"Maija Maastola", "Maastomallit Oy", "Mallikatu 1", "90100 Oulu",
                              "Finland",        "1234567-8",       "info@maasto.example", "+358 40 000 0000"};

// Composes the contact block that closes both privacy texts. The flag picks the labels and decides
// whether the country is added; the values themselves are the same in both languages.
std::string yhteystiedot(bool suomeksi) {
  const Yhteystieto& y = kYhteys;
  std::string t = suomeksi ? "Yhteyshenkilö:\n" : "Contact:\n";
  // The std::string around the first pointer turns the whole chain into string concatenation; two
  // const char* cannot be added.
  t += std::string(y.henkilo) + ", " + y.yritys + "\n" + y.katuosoite + ", " + y.postiosoite;
  if (!suomeksi) t += std::string(", ") + y.maa;
  // The conditional needs its parentheses because + binds tighter than ?:.
  t += std::string("\n") + (suomeksi ? "Y-tunnus " : "Business ID ") + y.ytunnus + "\n" + y.sahkoposti + "\n" +
       y.puhelin;
  return t;
}

std::string privacyFi(bool geopark) {
  std::string t =
      "Tietosuoja\n\n"
      "Sovellus käyttää sijainnin näyttämiseen 3D-kartalla vain laitteen viimeisintä sijaintia (aiempia "
      "sijainteja ei tallenneta) sekä käyttäjän valitsemaa paikkaa, ja vain käyttäjän luvalla. ";
  // Goes between two sentences that are present in either case. Each literal ends in a space, so
  // the paragraph joins correctly with or without this part.
  if (geopark)
    t += "Valittu kohde voidaan näyttää reittiohjeena selaimen karttapalvelussa, ja kohteesta saa "
         "lisätietoa geoparkin verkkosivuilta selaimessa. ";
  t += "Ulkoista muistia käytetään, kun siihen on annettu lupa, ainoastaan itse sovelluksen "
       "tallentamiseen.\n\n"
       "Sovelluksen 3D-moottorin valmistaja, mobiilialustojen toimittajat, selaimen valmistaja ja "
       "tilatietopalvelimen ylläpitäjä vastaavat kukin omista tietosuojakäytännöistään.\n\n";
  t += yhteystiedot(true);
  return t;
}

std::string privacyEn() {
  std::string t =
      "Privacy\n\n"
      "To show the location on the 3D map, the application uses only the device's latest location "
      "(earlier locations are not stored) and a place chosen by the user, and only with the user's "
      "permission. External memory is used, when permitted, only to store the application itself.\n\n"
      "The maker of the application's engine, the vendors of the mobile platforms, the maker of the "
      "browser and the operator of the status server are each responsible for their own privacy "
      "practices.\n\n";
  t += yhteystiedot(false);
  return t;
}

}  // namespace

// The keys must match, letter for letter and capital included, those that Muuttujat::selectEdition
// assigns, because fillEditionBlock's blocks pass the same names on through setTexts. "selko"
// would match no branch.
EditionTexts editionTexts(const std::string& asiakas) {
  EditionTexts t;
  if (asiakas == "Geopark") {
    t.kielivalinta1 = geoparkAboutFi();
    t.kielivalinta2 = geoparkAboutEn();
    t.yksityisyys1 = privacyFi(true);
    t.yksityisyys2 = "Privacy";
    t.logoURL = "https://geopark.maasto.example/";
  } else if (asiakas == "Vaaro" || asiakas == "Kupura" || asiakas == "Selko") {
    t.kielivalinta1 = skiAboutFi(asiakas);
    t.kielivalinta2 = skiAboutEn(asiakas);
    // Vaaro's two privacy fields stay nullopt, which a reader of the optional can tell apart from
    // an empty string.
    if (asiakas != "Vaaro") {
      t.yksityisyys1 = privacyFi(false);
      t.yksityisyys2 = privacyEn();
    }
    // The enclosing branch admits only these three keys, so exactly one of the tests holds and
    // logoURL is set whenever this point is reached.
    if (asiakas == "Vaaro") t.logoURL = "https://vaaro.maasto.example/";
    if (asiakas == "Kupura") t.logoURL = "https://kupura.maasto.example/";
    if (asiakas == "Selko") t.logoURL = "https://selko.maasto.example/";
  }
  return t;
}
