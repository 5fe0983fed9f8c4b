#include "engine/gui/text_wrap.hpp"

#include <algorithm>

#include "engine/text/utf8.hpp"

namespace engine {

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

namespace {

// Cuts an over-long word into pieces that fit, at least one character each; the last
// piece is returned to go on filling its line.
std::string cutWord(std::string_view word, float width, const LineMeasure& measure,
                    std::vector<std::string>& out) {
  std::string piece;
  size_t i = 0;
  while (i < word.size()) {
    size_t n = std::max<size_t>(1, text::charLengthAt(word, i));
    std::string candidate = piece + std::string(word.substr(i, n));
    if (!piece.empty() && measure(candidate) > width) {
      out.push_back(piece);
      piece.clear();
      continue;
    }
    piece = std::move(candidate);
    i += n;
  }
  return piece;
}

void wrapLine(std::string_view line, float width, const LineMeasure& measure,
              std::vector<std::string>& out) {
  std::string cur;
  bool started = false;  // cur holds at least one word (which may be empty: double blanks)
  size_t pos = 0;
  while (pos <= line.size()) {
    size_t blank = line.find(' ', pos);
    if (blank == std::string_view::npos) blank = line.size();
    std::string_view word = line.substr(pos, blank - pos);
    pos = blank + 1;

    std::string candidate = started ? cur + " " + std::string(word) : std::string(word);
    if (measure(candidate) <= width) {
      cur = std::move(candidate);
      started = true;
      continue;
    }
    if (word.empty()) continue;  // a blank that does not fit is where the line breaks
    if (started) {
      out.push_back(cur);
      cur.clear();
    }
    if (measure(word) <= width) {
      cur = std::string(word);
    } else {
      cur = cutWord(word, width, measure, out);
    }
    started = true;
  }
  out.push_back(cur);
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, float width, const LineMeasure& measure) {
  std::vector<std::string> out;
  for (std::string_view line : splitLines(text)) {
    if (width <= 0) {
      out.emplace_back(line);
    } else {
      wrapLine(line, width, measure, out);
    }
  }
  return out;
}

}  // namespace engine
