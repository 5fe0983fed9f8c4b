/*
 * Turns script text into commands in one pass. Each line that is neither blank nor a comment is
 * split into words, its first word is looked up in a table of argument counts, and the arguments
 * are either those words or, for free-text commands, the fixed words plus the raw rest of the
 * line. Parsing stops at the first error, with the commands before it still in the result.
 */
#include "shell/scenario/script.hpp"

#include <map>

namespace scenario {
namespace {

// {1, 2, 1}, as for serve-text, means one fixed argument and then an optional free text, which
// counts as one argument however many words it has.
struct Arity {
  int min, max;       // argument counts (max -1 = any)
  int freeTextAfter;  // >= 0: arguments from this index on are one free text
};

const std::map<std::string, Arity, std::less<>>& commandTable() {
  // Each name needs a branch in Runner::execute(), which relies on the minimum counts given here
  // when it indexes arguments.
  static const std::map<std::string, Arity, std::less<>> t = {
      {"edition", {1, 1, -1}},      {"device", {4, -1, 4}},        {"safe-area", {4, 4, -1}},
      {"locale", {1, 1, -1}},       {"setting-int", {2, 2, -1}},   {"setting-str", {2, 2, 1}},
      {"serve", {2, 2, -1}},        {"serve-text", {1, 2, 1}},     {"serve-fail", {1, 1, -1}},
      {"resource", {2, 2, -1}},     {"resource-text", {1, 2, 1}},  {"settings", {1, 1, -1}},
      {"location", {2, 5, -1}},     {"location-off", {0, 0, -1}},  {"location-init", {0, 0, -1}},
      {"location-fail", {0, 0, -1}}, {"heading", {1, 1, -1}},      {"accel-y", {1, 1, -1}},
      {"compass-off", {0, 0, -1}},  {"fps", {1, 1, -1}},           {"step", {0, 1, -1}},
      {"wait", {1, 1, -1}},         {"touch-down", {3, 3, -1}},    {"touch-move", {3, 3, -1}},
      {"touch-up", {1, 1, -1}},     {"mouse-down", {3, 3, -1}},    {"mouse-move", {2, 2, -1}},
      {"mouse-up", {1, 1, -1}},     {"wheel", {1, 1, -1}},         {"key", {1, 1, -1}},
      {"key-hold", {1, 1, -1}},     {"key-release", {1, 1, -1}},   {"type", {0, 1, 0}},
      {"set", {2, 2, 1}},           {"click-ui", {1, 1, -1}},      {"dump", {1, -1, -1}},
      {"dump-gui", {0, 0, -1}},     {"screenshot", {1, 1, -1}},     {"orientation", {1, 1, -1}},
      {"start-scene", {0, 0, -1}},
      {"location-gpx", {1, 2, -1}}, {"location-gpsd", {1, 2, -1}}, {"sleep", {1, 1, -1}},
  };
  return t;
}

std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The rest of the line after `skip` blank-separated (possibly quoted) words.
std::string_view restAfterWords(std::string_view line, int skip) {
  // Must step over words by the same rules as tokenize(), or the free text would start in the
  // wrong place. Skipping 2 words of: serve-text "/a b" Hi there, leaves: Hi there.
  std::string_view s = trimLeft(line);
  for (int i = 0; i < skip && !s.empty(); ++i) {
    if (s.front() == '"') {
      // Starts past the opening quote. A backslash takes the next character with it, so an escaped
      // quote doesn't end the word.
      size_t j = 1;
      while (j < s.size() && s[j] != '"') j += (s[j] == '\\' && j + 1 < s.size()) ? 2 : 1;
      s.remove_prefix(j < s.size() ? j + 1 : s.size());
    } else {
      size_t j = s.find_first_of(" \t");
      s.remove_prefix(j == std::string_view::npos ? s.size() : j);
    }
    s = trimLeft(s);
  }
  return s;
}

}  // namespace

bool tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string tok;
    // A quote opens a quoted word just at its start; inside a bare word it is an ordinary
    // character. An empty pair of quotes gives an empty argument.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i];
        // A backslash before anything else is kept, so \n in a quoted word stays two characters.
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          tok += line[i + 1];
          i += 2;
        } else if (c == '"') {
          closed = true;
          ++i;
          break;
        } else {
          tok += c;
          ++i;
        }
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') tok += line[i++];
    }
    out.push_back(std::move(tok));
  }
  return true;
}

std::string unescapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // There is no escape for the backslash itself: \\n gives a backslash and a line break.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

ParseResult parseScript(std::string_view text) {
  ParseResult r;
  int lineNo = 0;
  size_t pos = 0;
  // The equals sign lets an empty text, or the empty piece after a final line break, pass through
  // once as a blank line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Takes off the carriage return of files with CRLF line ends, which would otherwise stick to
    // the last argument.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view body = trimLeft(line);
    if (body.empty() || body.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    std::vector<std::string> toks;
    std::string err;
    if (!tokenize(body, toks, err)) {
      r.error = "line " + std::to_string(lineNo) + ": " + err;
      return r;
    }
    Command c;
    c.line = lineNo;
    // There is at least one word, since body is not empty and starts with a non-blank.
    c.name = toks.front();
    auto it = commandTable().find(c.name);
    if (it == commandTable().end()) {
      r.error = "line " + std::to_string(lineNo) + ": unknown command '" + c.name + "'";
      return r;
    }
    const Arity& a = it->second;
    if (a.freeTextAfter >= 0) {
      for (int k = 1; k <= a.freeTextAfter && k < static_cast<int>(toks.size()); ++k)
        c.args.push_back(toks[static_cast<size_t>(k)]);
      // For "setting-str name Anna Maria" the fixed argument is "name" and the rest is "Anna
      // Maria". If a fixed argument is absent, no text is added and the count check below reports
      // it.
      if (static_cast<int>(c.args.size()) == a.freeTextAfter) {
        std::string_view rest = restAfterWords(body, a.freeTextAfter + 1);
        if (!rest.empty()) c.args.emplace_back(rest);
      }
    } else {
      c.args.assign(toks.begin() + 1, toks.end());
    }
    // Counted after the free text is joined, so its blanks don't matter.
    int n = static_cast<int>(c.args.size());
    if (n < a.min || (a.max >= 0 && n > a.max)) {
      r.error = "line " + std::to_string(lineNo) + ": wrong number of arguments for '" + c.name + "'";
      return r;
    }
    r.commands.push_back(std::move(c));
    if (end == text.size()) break;
  }
  return r;
}

}  // namespace scenario
