#include "common/errors.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace bramble {
namespace {

struct BoxCase {
  std::string_view message;
  std::string_view shown;
};

// A message that ends in a character at or below "." in the character table keeps its end.
constexpr BoxCase kKeptAsWritten[] = {
    {"Done.", "Done."},
    {"Stop!", "Stop!"},
    {"Not found (Hello.java)", "Not found (Hello.java)"},
    {"Trailing blank ", "Trailing blank "},
    {"Comma,", "Comma,"},
    {"Dash -", "Dash -"},
    {"Quoted \"x\"", "Quoted \"x\""},
    {"Number #", "Number #"},
    {"Two lines\n", "Two lines\n"},
    {"Ellipsis...", "Ellipsis..."},
    // Only the very last character counts.
    {"a.b!", "a.b!"},
};

// Anything above "." gets the closing full stop: the very next character "/" already does.
constexpr BoxCase kGetsFullStop[] = {
    {"Cannot open file /w/Hello.java", "Cannot open file /w/Hello.java."},
    {"Folder /w/", "Folder /w/."},
    {"Line 12", "Line 12."},
    {"Line 0", "Line 0."},
    {"Reason:", "Reason:."},
    {"Semicolon;", "Semicolon;."},
    {"Question?", "Question?."},
    {"Invalid filename", "Invalid filename."},
    {"UPPER", "UPPER."},
    {"under_", "under_."},
    {"tilde~", "tilde~."},
    // Bytes from 0x80 up sort above "." although a signed char holds them as negative.
    {"caf\xC3\xA9", "caf\xC3\xA9."},
    {"Latin-1 \xE9", "Latin-1 \xE9."},
    {"\x80", "\x80."},
    {"\xFF", "\xFF."},
    // An empty message does not end in a low character, so it gets the full stop.
    {"", "."},
};

TEST(ErrorBoxText, KeepsMessagesEndingAtOrBelowTheFullStop) {
  for (const auto& c : kKeptAsWritten) {
    EXPECT_EQ(ErrorBoxText(c.message), c.shown) << "message \"" << c.message << "\"";
  }
}

TEST(ErrorBoxText, AddsAFullStopAfterAnyHigherCharacter) {
  for (const auto& c : kGetsFullStop) {
    EXPECT_EQ(ErrorBoxText(c.message), c.shown) << "message \"" << c.message << "\"";
  }
}

TEST(FileErrors, CarryThePathInTheirExactWording) {
  struct Case {
    BrambleError error;
    std::string_view text;
  };
  const Case kCases[] = {
      {CannotCreateFile("/w/Hello.java"), "Cannot create file /w/Hello.java"},
      {CannotOpenFile("/w/Hello.java"), "Cannot open file /w/Hello.java"},
      {UnableToWrite("/home/ann/.config/Bramble.ini"),
       "Unable to write to /home/ann/.config/Bramble.ini"},
      // The path goes in as it stands, blanks and all.
      {CannotOpenFile("/my work/Hello World.java "), "Cannot open file /my work/Hello World.java "},
      {CannotCreateFile(""), "Cannot create file "},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(std::string_view(c.error.what()), c.text);
  }
}

TEST(FileErrors, AreRuntimeErrorsThatTheErrorBoxClosesWithAFullStop) {
  try {
    throw CannotOpenFile("/w/Hello.java");
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(ErrorBoxText(error.what()), "Cannot open file /w/Hello.java.");
  }
  // A path ending in a blank already ends low, so the box adds nothing.
  EXPECT_EQ(ErrorBoxText(UnableToWrite("/w/x ").what()), "Unable to write to /w/x ");
}

}  // namespace
}  // namespace bramble
