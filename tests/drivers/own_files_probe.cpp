// A small real program for the own-files lookup: prints where each of the
// program's own files is found from this executable's real location, one
// line each ("-" for one found nowhere). The lookup tests copy it into fake
// installed trees and run it there and through links.
#include <cstdio>
#include <optional>
#include <string>

#include "common/own_files.hpp"
#include "common/platform.hpp"

int main() {
  const bramble::PosixPlatform platform;
  const std::string executable = platform.ExecutablePath();
  for (const bramble::OwnFile file :
       {bramble::OwnFile::kReferenceList, bramble::OwnFile::kKeywordList,
        bramble::OwnFile::kLanguageFile, bramble::OwnFile::kViewerLauncher}) {
    const std::optional<std::string> found = bramble::FindOwnFile(file, executable);
    std::printf("%s\n", found ? found->c_str() : "-");
  }
  return 0;
}
