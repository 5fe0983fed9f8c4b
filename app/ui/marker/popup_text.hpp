// ui/marker/popup_text: the text rules of the marker popup, as pure functions of the texts
// and the language, so that they are tested without a scene. Positions count characters.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace popup {

// A weather meter's info text as temperature, speed and direction on three lines; only the
// temperature when the speed does not begin with a digit or the direction with N, E, S or W.
std::string saarivit(std::string_view q);

// "Kupura": the text before the extra-line mark "£$£" (without the line break before it),
// and the extra line in the language (1 Finnish, 2 English) when it has more than two
// characters. q without the mark is returned as it is.
std::string kupuranLisarivi(std::string_view q, int kielivalinta);

// "Selko": Finnish keeps the name before " / " and the parenthesised rest; English keeps
// everything after the first " / ". info is the marker's text whose " / " positions count.
std::string selkonKieli(std::string_view q, std::string_view info, int kielivalinta);

// Link markup removed: every stretch from "<A>" through "</>", then every "</A>" (and, when
// the text begins with "<A>", all of it up to the first "</A>").
std::string ilmanLinkkeja(std::string l);

// The place-search banner: "3/5 name" and the hint for the next place unless it is the last.
std::string paikkahakuteksti(int ind, int montako, std::string_view nimi, int kielivalinta);

// The end of a cut banner: "... LUE LISÄÄ" / "... READ MORE" online, "... (offline)" offline.
const char* bannerinLoppu(bool online, int kieli);

// Cuts a line to the width limit: from a single blank, one character at a time (a line break
// counts as a blank), each time followed by the end, until the measured width is no longer
// below the limit or the characters run out. Widths grow with the text, so the point is
// found by halving.
std::string leikkaaBanneri(std::string_view rivi, std::string_view loppu, float raja,
                           const std::function<float(const std::string&)>& leveys);

// Banner form: every line break goes; one that ends the text takes the character before it along.
void ilmanRivinvaihtoja(std::string& s);

// The place page on the maker's server with each value URL-escaped (host not included).
std::string paikkasivunPolku(std::string_view otsikko, std::string_view teksti, std::string_view kuva,
                             std::string_view linkki, std::string_view coords);
// Percent-encoding of everything but the unreserved characters of RFC 3986.
std::string urlKoodaus(std::string_view s);

// The offline panel's text: "(Offline" + when it was last updated + two line breaks + name
// and description. nimi loses its trailing line breaks, selite its leading ones.
std::string offlineTeksti(std::string_view pvm, int kielivalinta, std::string_view nimi, std::string_view selite);
// The name without its trailing line breaks (the marker's own field changes with it).
void ilmanLoppurivinvaihtoja(std::string& nimi);

}  // namespace popup
