/*
 * Feeds literal script text to parseScript and checks the command list or the error string, with
 * no runner or scene involved. Commands come back in source order, with their line numbers and
 * with quotes already removed from the arguments. Free text stays raw in the parsed command, and
 * unescapeText turns its escapes into characters as a separate step.
 */
#include <gtest/gtest.h>

#include "shell/scenario/script.hpp"

using scenario::parseScript;

TEST(ScenarioScript, QuotesEscapesAndComments) {
  auto r = parseScript(
      "# a comment\n"
      "edition Vaaro\n"
      "\n"
      "dump \"Main Camera.position\" \"Button (3).text\" \"say \\\"hi\\\" \\\\\"\n"
      "set \"Main Camera.position\" [1, 2, 3]\r\n"
      "device android 1080 1920 420 Pixel 7 Pro\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 4u);
  EXPECT_EQ(r.commands[0].line, 2);
  EXPECT_EQ(r.commands[1].args,
            (std::vector<std::string>{"Main Camera.position", "Button (3).text", "say \"hi\" \\"}));
  // The bracketed list is one argument despite its blanks, and the carriage return before the
  // newline must not end up in it.
  EXPECT_EQ(r.commands[2].args, (std::vector<std::string>{"Main Camera.position", "[1, 2, 3]"}));
  EXPECT_EQ(r.commands[3].args.back(), "Pixel 7 Pro");
}

TEST(ScenarioScript, FreeTextKeepsTheRestOfTheLine) {
  auto r = parseScript("serve-text /a/b.txt *ov_1_hissi 1;  two  blanks\\n next\ntype Syötä  paikka\n");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.commands[0].args, (std::vector<std::string>{"/a/b.txt", "*ov_1_hissi 1;  two  blanks\\n next"}));
  EXPECT_EQ(scenario::unescapeText(r.commands[0].args[1]), "*ov_1_hissi 1;  two  blanks\n next");
  EXPECT_EQ(r.commands[1].args, (std::vector<std::string>{"Syötä  paikka"}));
}

TEST(ScenarioScript, ErrorsNameTheLineAndTheCommand) {
  struct Case {
    const char* script;
    const char* expected;
  } cases[] = {
      {"step 1\nfly-away 3\n", "line 2: unknown command 'fly-away'"},
      {"dump\n", "line 1: wrong number of arguments for 'dump'"},
      {"touch-down 1 2\n", "line 1: wrong number of arguments for 'touch-down'"},
      {"dump \"Main Camera.position\n", "line 1: unterminated quote"},
      {"location-off now\n", "line 1: wrong number of arguments for 'location-off'"},
  };
  for (const auto& c : cases) {
    auto r = parseScript(c.script);
    EXPECT_EQ(r.error, c.expected) << c.script;
  }
}
