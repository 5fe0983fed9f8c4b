// The start scene through the scenario runner: the expansion-file screen off Android and on
// the simulated Android device (file missing, present, fetched by its button), and the one
// move to the map scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "shell/scenario/editions.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> aja(const std::string& script) {
  scenario::ScriptOutput r = scenario::runEditionScript(script);
  EXPECT_TRUE(r.ok) << r.error;
  return r.dumps;
}

// A folder of the test's own, removed afterwards.
struct Kansio {
  fs::path polku;
  explicit Kansio(const std::string& nimi) : polku(fs::path(testing::TempDir()) / nimi) {
    fs::remove_all(polku);
    fs::create_directories(polku);
  }
  ~Kansio() { fs::remove_all(polku); }
  std::string tiedosto(const std::string& nimi, const std::string& sisalto) const {
    std::ofstream(polku / nimi) << sisalto;
    return (polku / nimi).string();
  }
};

const json* item(const json& gui, const std::string& kind, size_t nth = 0) {
  for (const auto& i : gui.at("gui"))
    if (i.at("kind") == kind && nth-- == 0) return &i;
  return nullptr;
}

const std::string kAndroid = "edition Vaaro\ndevice android 1080 1920 420\nstart-scene\n";

TEST(StartScene, OffAndroidShowsTheNoticeAndMovesToTheMapSceneOnce) {
  const auto d = aja(
      "edition Vaaro\nstart-scene\nstep 1\n"
      "dump Scenes.buildIndex Scenes.pending Alku/Movefromempty.apuscene\n"
      "dump-gui\n"
      "step 1\ndump Scenes.buildIndex Scenes.name Scenes.loads\n"
      "step 120\ndump Scenes.buildIndex Scenes.loads Testi.testi_start\n");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["values"]["Scenes.buildIndex"], 0);
  EXPECT_EQ(d[0]["values"]["Scenes.pending"], 1);
  EXPECT_EQ(d[0]["values"]["Alku/Movefromempty.apuscene"], 1);
  // Only the background, a square at the top as wide as the portrait screen, and the notice.
  ASSERT_EQ(d[1]["gui"].size(), 2u) << d[1];
  const json* tausta = item(d[1], "texture");
  ASSERT_TRUE(tausta);
  EXPECT_EQ((*tausta)["texture"], "alkutausta");
  EXPECT_EQ((*tausta)["rect"], json::parse("[0,0,1080,1080]"));
  const json* ilmoitus = item(d[1], "label");
  ASSERT_TRUE(ilmoitus);
  EXPECT_NE((*ilmoitus)["text"].get<std::string>().find("only on an Android device"), std::string::npos);
  EXPECT_EQ((*ilmoitus)["rect"], json::parse("[10,10,1070,20]"));
  EXPECT_EQ((*ilmoitus)["fontSize"], 40);
  EXPECT_EQ((*ilmoitus)["color"], json::parse("[0,0,0,1]"));
  // The map scene comes in the next frame, and only once.
  EXPECT_EQ(d[2]["values"]["Scenes.buildIndex"], 1);
  EXPECT_EQ(d[2]["values"]["Scenes.name"], "Vaaro");
  EXPECT_EQ(d[2]["values"]["Scenes.loads"], 2);
  EXPECT_EQ(d[3]["values"]["Scenes.loads"], 2);
  EXPECT_EQ(d[3]["values"]["Testi.testi_start"], true);

  // Without start-scene the run begins in the map scene.
  const auto m = aja("edition Vaaro\nstep 1\ndump Scenes.buildIndex Scenes.loads\n");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0]["values"]["Scenes.buildIndex"], 1);
  EXPECT_EQ(m[0]["values"]["Scenes.loads"], 1);
}

TEST(StartScene, AndroidWithoutTheMainFileShowsTheDownloadButtonAndRetries) {
  engine::LogCapture loki(true);
  const auto d = aja(kAndroid +
                     "step 1\ndump-gui\ndump DownloadObbExample.mainPath\n"
                     "step 1\ndump-gui\n"
                     "step 58\ndump DownloadObbExample.virhelaskuri DownloadObbExample.virhelaskuri1 "
                     "DownloadObbExample.uudelleenyritys Scenes.buildIndex Scenes.pending\n");
  ASSERT_EQ(d.size(), 4u);
  const json* ohje = item(d[0], "label");
  ASSERT_TRUE(ohje);
  EXPECT_EQ((*ohje)["rect"], json::parse("[480,1690,430,60]"));
  EXPECT_NE((*ohje)["text"].get<std::string>().find("yli 200 Mt"), std::string::npos);
  const json* nappi = item(d[0], "button");
  ASSERT_TRUE(nappi);
  EXPECT_EQ((*nappi)["rect"], json::parse("[580,1750,250,60]"));
  // The first attempt has not failed yet: one attempt, the frame counter, the start text.
  EXPECT_EQ((*nappi)["text"], "1,2,virhelaskuri: 0");
  EXPECT_TRUE(d[1]["values"]["DownloadObbExample.mainPath"].is_null());
  // It fails on the empty path; the caption carries the error, and the next frame retries.
  const std::string toinen = (*item(d[2], "button"))["text"];
  EXPECT_EQ(toinen.rfind("1,3,", 0), 0u) << toinen;
  EXPECT_NE(toinen, "1,3,virhelaskuri: 0");
  // At least one attempt every other frame (start, failure), at most one a frame, without end;
  // the map scene waits.
  const int yrityksia = d[3]["values"]["DownloadObbExample.virhelaskuri"];
  EXPECT_GE(yrityksia, 30);
  EXPECT_LE(yrityksia, 60);
  EXPECT_EQ(d[3]["values"]["DownloadObbExample.virhelaskuri1"], 61);
  EXPECT_EQ(d[3]["values"]["Scenes.buildIndex"], 0);
  EXPECT_EQ(d[3]["values"]["Scenes.pending"], 1);
  // Thirty failures and more, one warning: the outcome never changed.
  EXPECT_EQ(loki.count("W expansion file: file:// does not open"), 1u);
  EXPECT_EQ(loki.count(" W "), 1u) << loki.lines().size() << " lines";
}

// A press starts an attempt while the frame's own attempt is under way; the older one ending
// in failure is never taken for the newer one's success.
TEST(StartScene, AnAttemptJudgesItsOwnOutcomeBesideANewerOne) {
  std::string script = kAndroid + "step 2\nmouse-down 0 705 140\nstep 1\nmouse-up 0\n";
  for (int i = 0; i < 8; ++i) script += "step 1\ndump DownloadObbExample.virheilmoitus\n";
  engine::LogCapture loki(true);
  for (const json& d : aja(script)) EXPECT_NE(d["values"]["DownloadObbExample.virheilmoitus"], "Perillä") << d;
  EXPECT_FALSE(loki.contains(" opened"));
}

// The main file is far larger than any text the web client fetches; it opens all the same and
// is never held in memory.
TEST(StartScene, AMainFileBeyondTheWebClientsCapOpens) {
  Kansio k("obb_large");
  const std::string main = k.tiedosto("main.1.maasto.obb", "");
  fs::resize_file(main, std::uintmax_t{40} << 20);
  engine::LogCapture loki(true);
  const auto d = aja(kAndroid + "setting-str expansionFolder " + k.polku.string() +
                     "\nstep 4\ndump DownloadObbExample.virheilmoitus DownloadObbExample.www\nstep 1\ndump Scenes.buildIndex\n");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["values"]["DownloadObbExample.virheilmoitus"], "Perillä") << d[0];
  EXPECT_EQ(d[0]["values"]["DownloadObbExample.www"]["bytes"], 40 << 20);
  EXPECT_EQ(d[1]["values"]["Scenes.buildIndex"], 1);
  EXPECT_EQ(loki.count("I expansion file: file://" + main + " opened"), 1u);
}

TEST(StartScene, AndroidWithTheMainFileArrivesAndMovesToTheMapScene) {
  Kansio k("obb_present");
  const std::string main = k.tiedosto("main.1.maasto.obb", "sisältö");
  const auto d = aja(kAndroid + "setting-str expansionFolder " + k.polku.string() +
                     "\nstep 1\ndump-gui\n"
                     "step 3\ndump DownloadObbExample.virheilmoitus DownloadObbExample.mainPath Scenes.buildIndex\n"
                     "step 1\ndump Scenes.buildIndex Scenes.loads\n"
                     "step 60\ndump Scenes.buildIndex Scenes.loads\n");
  ASSERT_EQ(d.size(), 4u);
  // The path label alone under the background; no download button.
  ASSERT_EQ(d[0]["gui"].size(), 2u) << d[0];
  EXPECT_EQ((*item(d[0], "label"))["text"], main);
  EXPECT_EQ((*item(d[0], "label"))["rect"], json::parse("[100,100,200,50]"));
  // The first attempt failed on the empty path; the retry with the path found arrives.
  EXPECT_EQ(d[1]["values"]["DownloadObbExample.virheilmoitus"], "Perillä");
  EXPECT_EQ(d[1]["values"]["DownloadObbExample.mainPath"], main);
  EXPECT_EQ(d[1]["values"]["Scenes.buildIndex"], 0);
  EXPECT_EQ(d[2]["values"]["Scenes.buildIndex"], 1);
  EXPECT_EQ(d[2]["values"]["Scenes.loads"], 2);
  EXPECT_EQ(d[3]["values"]["Scenes.loads"], 2);
}

TEST(StartScene, TheDownloadButtonFetchesTheFilesAndTheMapSceneFollows) {
  Kansio kansio("obb_fetch"), lahde("obb_source");
  const std::string paketti = lahde.tiedosto("paketti.obb", "sisältö");
  const auto d = aja(kAndroid + "setting-str expansionFolder " + kansio.polku.string() +
                     "\nsetting-str expansionSource " + paketti +
                     "\nstep 2\n"
                     // The button's centre, in screen pixels with y up.
                     "mouse-down 0 705 140\nstep 1\nmouse-up 0\nstep 1\n"
                     "step 6\ndump Scenes.buildIndex Scenes.loads\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["values"]["Scenes.buildIndex"], 1);
  EXPECT_TRUE(fs::exists(kansio.polku / "main.1.maasto.obb"));
  EXPECT_FALSE(fs::exists(kansio.polku / "main.1.maasto.obb.part"));
}

TEST(StartScene, NoUsableFolderIsNoExternalStorage) {
  Kansio k("obb_blocked");
  // A file where the folder should be: no folder can be made there.
  const std::string este = k.tiedosto("este", "");
  const auto d = aja(kAndroid + "setting-str expansionFolder " + este + "\nstep 1\ndump-gui\n");
  ASSERT_EQ(d.size(), 1u);
  const json* ilmoitus = item(d[0], "label");
  ASSERT_TRUE(ilmoitus);
  EXPECT_EQ((*ilmoitus)["text"], "External storage is not available!");
  EXPECT_EQ((*ilmoitus)["rect"], json::parse("[10,10,1070,20]"));
  EXPECT_FALSE(item(d[0], "button"));
}

}  // namespace
