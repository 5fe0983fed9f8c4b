// startup/download_obb: the Android start screen that checks for the main expansion file.
//
// Every frame counts; the first frame and every retry after a failed attempt open the main
// file through the web client. The GUI pass draws the background and, on Android, asks the
// expansion service for the folder and the main file: a missing file shows the download
// notice and a button (its caption the attempt count, the frame count and the last outcome)
// that fetches the files. Off Android it only says that the check needs an Android device.
// It loads no scene: what follows once the file is there is the scene setup's.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/tasks.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/net/web_client.hpp"
#include "engine/scene/behaviour.hpp"

class DownloadObbExample : public engine::Behaviour {
 public:
  const char* typeName() const override { return "DownloadObbExample"; }
  void update() override;
  void onGui() override;

  // Starts one attempt to open the main file.
  void loadLevel();

  std::optional<std::string> mainPath = std::string();  // none: the main file is missing
  std::shared_ptr<engine::Download> www;
  std::string virheilmoitus = "virhelaskuri: 0";
  int virhelaskuri = 0;   // attempts started
  int virhelaskuri1 = 1;  // frames
  bool uudelleenyritys = false;
  std::string background;  // image resource of the start screen
  engine::GuiSkin mySkin = engine::defaultSkin();
  engine::GuiStyle mt_styleT;

 private:
  engine::Task yritys();
};

// Texts of the start screen.
inline constexpr const char* kPerilla = "Perillä";  // the outcome of an attempt that opened the file
inline constexpr const char* kVainAndroidilla = "The expansion file downloader works only on an Android device.";
inline constexpr const char* kEiUlkoistaMuistia = "External storage is not available!";
inline constexpr const char* kLatausohje =
    "Ohjelmasisältöä ladattava yli 200 Mt, käytä tarvittaessa WIFI-yhteyttä. "
    "Need to download over 200 MB of content. Use WIFI if needed.";
