#include "app/startup/download_obb.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"

void DownloadObbExample::update() {
  ++virhelaskuri1;
  if (uudelleenyritys || virhelaskuri % 4 == 0) {
    loadLevel();
    uudelleenyritys = false;
    ++virhelaskuri;
  }
}

void DownloadObbExample::loadLevel() {
  if (engine::Engine* e = engine()) e->tasks.start(yritys(), "loadLevel");
}

engine::Task DownloadObbExample::yritys() {
  engine::Engine& e = *engine();
  // `www` names the latest attempt, which a button press may start while this one waits: the
  // outcome judged is this attempt's own, so a newer one still under way is never taken
  // for a success.
  const auto d = e.request("file://" + mainPath.value_or(""));
  www = d;
  co_await engine::waitFor(d);
  // Attempts repeat every other frame while the file is missing: the log hears of an outcome
  // only when it differs from the last one.
  if (!d->error) {
    if (virheilmoitus != kPerilla) engine::logInfo("expansion file: " + d->url + " opened");
    virheilmoitus = kPerilla;
    co_return;
  }
  if (virheilmoitus != d->errorMessage)
    engine::logWarning("expansion file: " + d->url + " does not open (" + d->errorMessage + "); retrying");
  virheilmoitus = d->errorMessage;
  uudelleenyritys = true;
}

void DownloadObbExample::onGui() {
  engine::Engine* e = engine();
  if (!e) return;
  engine::Gui& gui = e->gui;
  mt_styleT = mySkin.label;
  mt_styleT.textColor = {0, 0, 0, 1};
  mt_styleT.fontSize = 40;
  gui.skin = mySkin;

  const float W = static_cast<float>(e->device.profile.width), H = static_cast<float>(e->device.profile.height);
  const float sivu = std::min(W, H);
  gui.drawTexture({(W - sivu) / 2, 0, sivu, sivu}, background);

  if (!e->device.runningOnAndroid()) {
    gui.label({10, 10, W - 10, 20}, kVainAndroidilla, &mt_styleT);
    return;
  }
  engine::ExpansionFiles& laajennus = e->device.expansion;
  if (auto kansio = laajennus.folder()) {
    mainPath = laajennus.mainPath(*kansio);
    laajennus.patchPath(*kansio);
    if (!mainPath) {
      gui.label({W - 600, H - 230, 430, 60}, kLatausohje, &mt_styleT);
      const std::string teksti =
          std::to_string(virhelaskuri) + "," + std::to_string(virhelaskuri1) + "," + virheilmoitus;
      if (gui.button({W - 500, H - 170, 250, 60}, teksti)) {
        laajennus.fetch();
        loadLevel();
      }
      return;
    }
  } else {
    gui.label({10, 10, W - 10, 20}, kEiUlkoistaMuistia, &mt_styleT);
    if (!mainPath) return;
  }
  gui.label({100, 100, 200, 50}, *mainPath, &mt_styleT);
}
