// config/number_parser: the one reader of numbers in outside text.
//
// Server files, status scripts, place tables and coordinate texts come from Finnish and
// international sources, so a decimal point and a decimal comma are both accepted. The
// result is built in 32-bit float from an integer part and a fraction part exactly as the
// data has always been read, so that positions land bit-for-bit where they always did.
// A text that cannot be read throws NumberFormatError: the caller's step ends there and
// the engine logs the message.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class NumberFormatError : public std::runtime_error {
 public:
  explicit NumberFormatError(std::string_view text);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// "64.600193" -> 64.60019f, "-0,5" -> -0.5f, "7" -> 7.0f, "12,5;" -> 12.5f.
float muunnaDesimaaliksi(std::string_view text);

