// Sources in other encodings than UTF-8 through the real project: opened
// decoded, edited, saved back in their own encoding and compiled by the
// real javac; a character the encoding cannot hold; Reopen with Encoding
// and Convert to UTF-8.
#include "project/source_encoding.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/line_breaks.hpp"
#include "common/text_encoding.hpp"
#include "support/encoded_samples.hpp"
#include "toolchain_fixture.hpp"

namespace bramble::testing {
namespace {

class SourceEncodingTest : public ToolchainFixture {
 protected:
  // text in encoding, with no byte order mark: a piece of a file.
  static std::string Piece(const TextEncoding& encoding, const std::string& text) {
    return EncodeText(encoding, text).substr(encoding.byte_order_mark.size());
  }
  MemoryPage& Source() { return PageOf(PageId::kSource); }
  // Replaces the page's line (0-based) by text, as typing over it would.
  void ReplaceLine(int line, const std::string& text) {
    MemoryPage& page = Source();
    page.SetSelection(page.LineStart(line), page.LineStart(line + 1) - page.LineStart(line));
    page.ReplaceSelection(text);
  }
};

// The first character of text that is not ASCII.
std::string FirstWideCharacter(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      size_t end = i + 1;
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
      return text.substr(i, end - i);
    }
  }
  return "";
}

TEST_F(SourceEncodingTest, EachEncodingOpensDecodedSavesBackAndCompiles) {
  Start();
  for (const EncodedCase& c : kEncodedCases) {
    SCOPED_TRACE(c.name);
    const TextEncoding& encoding = *EncodingNamed(c.shown_name);
    const std::string head = "public class Clock {\n";
    const std::string tail = "}\n";
    const std::string old_line = "  int hour;\n";
    const std::string new_line = "  String hand = \"" + FirstWideCharacter(c.text) + "\";\n";
    const std::string bytes = EncodeText(encoding, head) + Piece(encoding, old_line) +
                              c.bytes.substr(encoding.byte_order_mark.size()) +
                              Piece(encoding, tail);
    const std::string java = Open("Clock", bytes);
    EXPECT_EQ(Source().Text(), ToPageText(head + old_line + c.text + tail));
    EXPECT_EQ(form->Title(), "Bramble - Clock.java [" + std::string(c.shown_name) + "]");

    ReplaceLine(1, ToPageText(new_line));
    form->MenuClick("Save1");
    // The edited line in the encoding, every other byte as it was.
    EXPECT_EQ(ReadFile(java), EncodeText(encoding, head) + Piece(encoding, new_line) +
                                  c.bytes.substr(encoding.byte_order_mark.size()) +
                                  Piece(encoding, tail));

    form->MenuClick("Compile2");
    const std::string report = PageOf(PageId::kErrors).Text();
    EXPECT_EQ(report.find("unmappable"), std::string::npos) << report;
    EXPECT_EQ(report.find("error"), std::string::npos) << report;
  }
}

TEST_F(SourceEncodingTest, ACharacterTheEncodingCannotHoldAsksBeforeAnythingIsWritten) {
  Start();
  const EncodedCase& shift_jis = kEncodedCases[0];
  const std::string bytes = "public class Clock {\n" + shift_jis.bytes + "}\n";
  const std::string java = Open("Clock", bytes);
  ReplaceLine(0, "public class Clock { // \xE2\x82\xAC 5\r\n");  // the euro sign
  const std::string warning =
      "Line 1 of the source code holds \"\xE2\x82\xAC\", which Shift_JIS cannot hold.\nChoose OK "
      "to save the source as UTF-8 from now on, or Cancel to leave the file as it is.";

  // Cancel: the save stops, the file is untouched, the project still modified.
  dialogs.ExpectWarning(false).ExpectError();
  form->MenuClick("Save1");
  EXPECT_EQ(ReadFile(java), bytes);
  EXPECT_TRUE(form->Project().Modified());
  // The compile saves first, and stops there too.
  dialogs.ExpectWarning(false).ExpectError();
  form->MenuClick("Compile2");
  EXPECT_EQ(ReadFile(java), bytes);
  EXPECT_EQ(form->SettingsPage().Build(), 0);

  // OK: the whole source is written as UTF-8, and javac reads it so.
  dialogs.ExpectWarning(true);
  form->MenuClick("Compile2");
  EXPECT_EQ(ReadFile(java), FromPageText(Source().Text(), LineBreak::kLf));
  EXPECT_TRUE(IsValidUtf8(ReadFile(java)));
  EXPECT_EQ(form->Title(), "Bramble - Clock.java");
  EXPECT_EQ(form->SettingsPage().Build(), 1) << PageOf(PageId::kErrors).Text();
  EXPECT_EQ(dialogs.Texts(Box::kWarning), std::vector<std::string>(3, warning));
  EXPECT_EQ(dialogs.Texts(Box::kError),
            std::vector<std::string>(2, "The source code was not saved."));
}

TEST_F(SourceEncodingTest, ReopenWithEncodingReadsTheFileAgainAndTheProjectKeepsTheChoice) {
  Start();
  // Cyrillic in KOI8-R, read as windows-1251 by the person's choice.
  const EncodedCase& koi8 = kEncodedCases[6];
  ASSERT_STREQ(koi8.shown_name, "KOI8-R");
  const std::string bytes = "public class Clock {\n" + koi8.bytes + "}\n";
  const std::string java = Open("Clock", bytes);
  dialogs.ExpectForm<project::EncodingChoiceRequest>(std::string("windows-1251"));
  form->MenuClick("ReopenWithEncoding1");
  const TextEncoding& cp1251 = *EncodingNamed("windows-1251");
  EXPECT_EQ(Source().Text(), ToPageText(*DecodeText(cp1251, bytes)));
  EXPECT_EQ(form->Title(), "Bramble - Clock.java [windows-1251]");
  EXPECT_FALSE(form->Project().Modified());
  EXPECT_NE(ReadFile(dir / "Clock.jps").find("[Source]\nEncoding=windows-1251\n"),
            std::string::npos);

  // The next open reads it the same way, and a save gives back the bytes.
  form->Project().LoadProject(java, project::Reporting::kCollected);
  EXPECT_EQ(form->Title(), "Bramble - Clock.java [windows-1251]");
  form->MenuClick("Save1");
  EXPECT_EQ(ReadFile(java), bytes);

  // An encoding the file is not in is refused; the page stays.
  const std::string shown = Source().Text();
  dialogs.ExpectForm<project::EncodingChoiceRequest>(std::string("UTF-16LE")).ExpectError();
  form->MenuClick("ReopenWithEncoding1");
  EXPECT_EQ(Source().Text(), shown);
  EXPECT_EQ(dialogs.Texts(Box::kError).back(),
            "The source code file is not written in UTF-16LE; read so, some of its bytes would be "
            "lost.");
  const auto requests = dialogs.FormRequests<project::EncodingChoiceRequest>();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].current, "KOI8-R");
  EXPECT_EQ(requests[1].current, "windows-1251");
  EXPECT_EQ(requests[0].names.size(), TextEncodings().size());
}

TEST_F(SourceEncodingTest, ConvertToUtf8WritesUtf8AndTheCompileDropsTheEncoding) {
  const std::string compiler =
      Script(dir / "argsjavac", "[ \"$1\" = -version ] && exit 0\nprintf '%s\\n' \"$@\" > \"" +
                                    (dir / "argv.txt") + "\"\n");
  Start(compiler);
  const EncodedCase& euc = kEncodedCases[2];
  ASSERT_STREQ(euc.shown_name, "EUC-JP");
  const std::string java = Open("Clock", "public class Clock {\n" + euc.bytes + "}\n");
  form->MenuClick("Compile2");
  EXPECT_NE(ReadFile(dir / "argv.txt").find("-encoding\nEUC-JP\n"), std::string::npos);

  form->MenuClick("ConvertToUTF81");
  EXPECT_TRUE(form->Project().Modified());
  EXPECT_EQ(form->Title(), "Bramble - Clock.java");
  form->MenuClick("Compile2");
  EXPECT_EQ(ReadFile(java), "public class Clock {\n" + euc.text + "}\n");
  EXPECT_EQ(ReadFile(dir / "argv.txt").find("-encoding"), std::string::npos);
}

// Bytes whose encoding cannot be told stay as they are: shown as Latin-1,
// compiled as Latin-1, saved byte for byte; Convert to UTF-8 takes them as
// the characters they were shown as.
TEST_F(SourceEncodingTest, AnUnsureSourceKeepsItsBytesAndCompilesAsLatin1) {
  Start();
  const std::string bytes = "public class Clock { /* \x81\x40 */ }\n";
  const std::string java = Open("Clock", bytes);
  EXPECT_EQ(Source().Text(), ToPageText(bytes));
  EXPECT_EQ(form->Title(), "Bramble - Clock.java [ISO-8859-1]");
  form->MenuClick("Save1");
  EXPECT_EQ(ReadFile(java), bytes);
  form->MenuClick("Compile2");
  EXPECT_EQ(form->SettingsPage().Build(), 1) << PageOf(PageId::kErrors).Text();

  form->MenuClick("ConvertToUTF81");
  form->MenuClick("Save1");
  EXPECT_EQ(ReadFile(java), "public class Clock { /* \xC2\x81@ */ }\n");
}

}  // namespace
}  // namespace bramble::testing
