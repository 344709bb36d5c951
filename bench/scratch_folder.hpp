#pragma once
// A folder of the benchmark's own for the files it makes, under $TMPDIR
// (else /tmp), removed with everything in it when the object goes. Held at
// namespace scope, it goes when the run ends, also after a benchmark
// failed, so no run leaves its files behind.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace bench {

class ScratchFolder {
 public:
  // prefix names the folder: "<TMPDIR>/<prefix>-XXXXXX".
  explicit ScratchFolder(const char* prefix) : prefix_(prefix) {}
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

  // The folder, made at the first call; "" when it cannot be made.
  const std::string& Path() {
    if (path_.empty()) {
      const char* tmp = getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix_ + "-XXXXXX";
      if (mkdtemp(pattern.data())) path_ = pattern;
    }
    return path_;
  }

  // A new folder inside it at each call, "<Path()>/<n>/". The benchmark
  // that asks cannot run without it, so the run ends, saying why, when it
  // cannot be made (a full or read-only TMPDIR).
  std::string NewFolder() {
    std::error_code error;
    const std::string folder = Path() + "/" + std::to_string(++made_) + "/";
    if (path_.empty() || !std::filesystem::create_directory(folder, error)) {
      std::fprintf(stderr, "cannot make a folder for the benchmark's files under %s\n",
                   path_.empty() ? "$TMPDIR" : path_.c_str());
      std::exit(1);
    }
    return folder;
  }

 private:
  const char* prefix_;
  std::string path_;
  int made_ = 0;
};

}  // namespace bench
