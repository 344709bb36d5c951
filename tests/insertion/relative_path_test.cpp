// MakeRelativePath on this system's paths.
#include "insertion/relative_path.hpp"

#include <gtest/gtest.h>

namespace bramble::testing {
namespace {

TEST(MakeRelativePathTest, WalksFromTheBaseFolderToTheTarget) {
  struct Case {
    const char* base;
    const char* target;
    const char* relative;
  };
  const Case cases[] = {
      {"/work/proj/", "/work/lib/img/logo.gif", "../lib/img/logo.gif"},  // a sibling folder
      {"/work/", "/work/sub/a.txt", "sub/a.txt"},                        // a sub-folder
      {"/work/proj/", "/work/proj/Hello.gif", "Hello.gif"},              // the same folder
      {"", "/x/a.txt", "/x/a.txt"},                                      // a project never saved
      {"/", "/a.txt", "a.txt"},                                          // the root
      {"/", "/usr/share/a.txt", "usr/share/a.txt"},
      {"/home/ann/proj/", "/a.txt", "../../../a.txt"},  // up to the root
      {"/home/ann/proj/", "/home/bob/proj/a.txt", "../../bob/proj/a.txt"},
      {"/work/Proj/", "/work/proj/a.txt", "../proj/a.txt"},  // names differ by case
      {"/work/pro/", "/work/proj/a.txt", "../proj/a.txt"},   // whole names only
      {"/work//proj/", "/work/proj/a.txt", "a.txt"},         // doubled slashes
      {"/work/proj/Hello.java", "/work/a.txt", "../a.txt"},  // a file's folder
      {"/work/proj/", "/work/proj/", ""},                    // a folder, no file
      {"/work/proj/", "", ""},
      {"/work/proj/", "rel/a.txt", "rel/a.txt"},  // nothing to walk from
  };
  for (const Case& c : cases) {
    EXPECT_EQ(insertion::MakeRelativePath(c.base, c.target), c.relative)
        << c.base << " -> " << c.target;
  }
}

}  // namespace
}  // namespace bramble::testing
