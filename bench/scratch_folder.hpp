#pragma once
// A folder of the benchmark's own for the files it makes, under $TMPDIR
// (else /tmp), removed with everything in it when the object goes. Held at
// namespace scope, it goes when the run ends, also after a benchmark
// failed, so no run leaves its files behind.
#include <stdlib.h>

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

 private:
  const char* prefix_;
  std::string path_;
};

}  // namespace bench
