// config/edition_texts: the about and privacy texts and the operators' home pages.
#pragma once

#include <optional>
#include <string>

struct EditionTexts {
  std::optional<std::string> kielivalinta1, kielivalinta2;  // about: Finnish, English
  std::optional<std::string> yksityisyys1, yksityisyys2;    // privacy: Finnish, English
  std::optional<std::string> logoURL;
};

// Texts of the edition with this key; all without text for any other key.
EditionTexts editionTexts(const std::string& asiakas);
