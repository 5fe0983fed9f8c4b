// scenario/script: the line-based scenario language, parsed into commands.
//
// One command per line; "#" starts a comment line; arguments are separated by blanks, an
// argument with blanks is written in double quotes with \" and \\ inside. For the commands
// that take a free text (serve-text, resource-text, type) the rest of the line after the
// fixed arguments is one argument, taken as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Command {
  int line = 0;  // 1-based line in the file
  std::string name;
  std::vector<std::string> args;
};

struct ParseResult {
  std::vector<Command> commands;
  std::string error;  // empty when the whole script parsed
  bool ok() const { return error.empty(); }
};

// Splits a line into arguments; returns false (with a reason) on an unterminated quote.
bool tokenize(std::string_view line, std::vector<std::string>& out, std::string& error);

// Parses a whole script. Unknown commands and wrong argument counts are errors naming
// the line and the command.
ParseResult parseScript(std::string_view text);

// "\n" in serve-text/resource-text bodies stands for a line break.
std::string unescapeText(std::string_view text);

}  // namespace scenario
