#include "common/paths.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace bramble {
namespace {

// One path and what each splitting helper makes of it.
struct SplitCase {
  std::string_view path;
  std::string_view folder;     // ExtractFilePath
  std::string_view name;       // ExtractFileName
  std::string_view java;       // ChangeFileExt(path, ".java")
  std::string_view base_name;  // FileNameWithoutExt
};

constexpr SplitCase kSplitCases[] = {
    {"/home/ann/Hello.java", "/home/ann/", "Hello.java", "/home/ann/Hello.java", "Hello"},
    {"/home/ann/Hello.err", "/home/ann/", "Hello.err", "/home/ann/Hello.java", "Hello"},
    // A bare file name has no folder part at all, not "./".
    {"Hello.java", "", "Hello.java", "Hello.java", "Hello"},
    {"Hello", "", "Hello", "Hello.java", "Hello"},
    // Only the last dot of the file name starts the extension.
    {"/w/archive.tar.gz", "/w/", "archive.tar.gz", "/w/archive.tar.java", "archive.tar"},
    // A dot in a folder name is no extension: the new one is appended.
    {"/a.b/c", "/a.b/", "c", "/a.b/c.java", "c"},
    {"proj.v2/Hello", "proj.v2/", "Hello", "proj.v2/Hello.java", "Hello"},
    // A name that starts with a dot is all extension.
    {"/home/ann/.profile", "/home/ann/", ".profile", "/home/ann/.java", ""},
    // A trailing dot is an empty extension, replaced like any other.
    {"/w/Hello.", "/w/", "Hello.", "/w/Hello.java", "Hello"},
    // A path that names a folder has an empty file name.
    {"/home/ann/", "/home/ann/", "", "/home/ann/.java", ""},
    {"/", "/", "", "/.java", ""},
    {"", "", "", ".java", ""},
    // Blanks belong to the name, trailing ones too.
    {"/my work/Hello World.java", "/my work/", "Hello World.java", "/my work/Hello World.java",
     "Hello World"},
    {"/w/Hello.java ", "/w/", "Hello.java ", "/w/Hello.java", "Hello"},
    {"/w/Hello ", "/w/", "Hello ", "/w/Hello .java", "Hello "},
    // Repeated slashes are not folded here; the file name is what follows the last.
    {"/a//b.java", "/a//", "b.java", "/a//b.java", "b"},
    // "." and ".." parts are kept as written.
    {"../x/./Hello.java", "../x/./", "Hello.java", "../x/./Hello.java", "Hello"},
    {"/w/..", "/w/", "..", "/w/..java", "."},
};

TEST(PathSplitting, EachHelperTakesItsPartOfThePath) {
  for (const auto& c : kSplitCases) {
    SCOPED_TRACE(std::string("path \"") + std::string(c.path) + "\"");
    EXPECT_EQ(ExtractFilePath(c.path), c.folder);
    EXPECT_EQ(ExtractFileName(c.path), c.name);
    EXPECT_EQ(ChangeFileExt(c.path, ".java"), c.java);
    EXPECT_EQ(FileNameWithoutExt(c.path), c.base_name);
  }
}

TEST(PathSplitting, FolderAndNameAlwaysJoinBackToThePath) {
  for (const auto& c : kSplitCases) {
    EXPECT_EQ(ExtractFilePath(c.path) + ExtractFileName(c.path), c.path);
  }
}

TEST(ChangeFileExt, TakesAnyExtensionAndAnEmptyOneRemovesIt) {
  struct Case {
    std::string_view path, ext, expected;
  };
  constexpr Case kCases[] = {
      {"/w/Hello.java", ".jps", "/w/Hello.jps"},
      {"/w/Hello.java", ".html", "/w/Hello.html"},
      {"/w/Hello.java", "", "/w/Hello"},
      {"/w/Hello", "", "/w/Hello"},
      {"/a.b/c", "", "/a.b/c"},
      {"Hello.java", ".class", "Hello.class"},
      {"/w/Hello.JAVA", ".bak", "/w/Hello.bak"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ChangeFileExt(c.path, c.ext), c.expected) << c.path << " with " << c.ext;
  }
}

struct ExpandCase {
  std::string_view path;
  std::string_view cwd;
  std::string_view expected;
};

constexpr ExpandCase kExpandCases[] = {
    // Relative paths are taken against the current folder, with or without its final "/".
    {"Hello.java", "/home/ann", "/home/ann/Hello.java"},
    {"Hello.java", "/home/ann/", "/home/ann/Hello.java"},
    {"src/Hello.java", "/home/ann", "/home/ann/src/Hello.java"},
    {"Hello.java", "/", "/Hello.java"},
    // An absolute path ignores the current folder.
    {"/w/Hello.java", "/home/ann", "/w/Hello.java"},
    // "." parts vanish.
    {"./Hello.java", "/home/ann", "/home/ann/Hello.java"},
    {"/w/./././Hello.java", "/", "/w/Hello.java"},
    {"/w/.", "/", "/w"},
    {".", "/home/ann", "/home/ann"},
    // ".." climbs one folder, also at the end and also through the current folder.
    {"../Hello.java", "/home/ann", "/home/Hello.java"},
    {"/a/b/../c/Hello.java", "/", "/a/c/Hello.java"},
    {"/a/b/..", "/", "/a"},
    {"/a/b/../", "/", "/a/"},
    {"..", "/home/ann", "/home"},
    {"../..", "/home/ann/", "/"},
    // ".." above the root stays at the root.
    {"/..", "/", "/"},
    {"/../../etc/x", "/", "/etc/x"},
    {"../../../x", "/home/ann", "/x"},
    // Names that merely contain dots are names.
    {"/w/.../x", "/", "/w/.../x"},
    {"/w/..x/.y", "/", "/w/..x/.y"},
    {"/a.b/c", "/", "/a.b/c"},
    // Repeated slashes fold to one.
    {"/a//b///Hello.java", "/", "/a/b/Hello.java"},
    {"//", "/", "/"},
    {"src//Hello.java", "/home/ann//", "/home/ann/src/Hello.java"},
    // A path naming a folder keeps its final "/".
    {"/home/ann/", "/", "/home/ann/"},
    {"src/", "/home/ann", "/home/ann/src/"},
    {"/", "/home/ann", "/"},
    // Trailing blanks are dropped: the command-line join leaves one after each argument.
    {"/w/Hello.java ", "/", "/w/Hello.java"},
    {"Hello.java   ", "/home/ann", "/home/ann/Hello.java"},
    {"/w/src/ ", "/", "/w/src/"},
    // Blanks inside names, and leading ones, are part of the name.
    {"/my work/Hello World.java", "/", "/my work/Hello World.java"},
    {"/my work /x", "/", "/my work /x"},
    {" Hello.java", "/home/ann", "/home/ann/ Hello.java"},
    {"Hello World.java ", "/my work", "/my work/Hello World.java"},
};

TEST(ExpandFileName, MakesPathsAbsoluteAndFoldsDotParts) {
  for (const auto& c : kExpandCases) {
    EXPECT_EQ(ExpandFileName(c.path, c.cwd), c.expected)
        << "path \"" << c.path << "\" against \"" << c.cwd << "\"";
  }
}

TEST(ExpandFileName, ExpandingTwiceChangesNothing) {
  for (const auto& c : kExpandCases) {
    const std::string once = ExpandFileName(c.path, c.cwd);
    EXPECT_EQ(ExpandFileName(once, "/elsewhere"), once) << c.path;
  }
}

TEST(SameTextAscii, FoldsOnlyAsciiLetters) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  constexpr Case kCases[] = {
      {"", "", true},
      {"appletviewer", "appletviewer", true},
      {"appletviewer", "AppletViewer", true},
      {"APPLETVIEWER", "appletviewer", true},
      {"Hello.JAVA", "hello.java", true},
      {"AZaz", "azAZ", true},
      // Length matters even when one is a prefix of the other.
      {"appletviewer", "appletviewer.exe", false},
      {"a", "", false},
      // The characters just outside A..Z and a..z differ from their neighbours by the same
      // 32 as a letter pair, yet they are no letters.
      {"@", "`", false},
      {"[", "{", false},
      {"\\", "|", false},
      {"]", "}", false},
      {"^", "~", false},
      {"1", "1", true},
      {"1", "Q", false},
      // Latin-1 upper and lower A with diaeresis: not ASCII, so compared as bytes.
      {"\xC4", "\xE4", false},
      {"\xC4", "\xC4", true},
      // UTF-8 upper and lower A with diaeresis differ in their second byte.
      {"\xC3\x84rger", "\xC3\xA4rger", false},
      {"\xC3\xA4RGER", "\xC3\xA4rger", true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SameTextAscii(c.a, c.b), c.same) << "\"" << c.a << "\" vs \"" << c.b << "\"";
    EXPECT_EQ(SameTextAscii(c.b, c.a), c.same) << "\"" << c.b << "\" vs \"" << c.a << "\"";
  }
}

}  // namespace
}  // namespace bramble
