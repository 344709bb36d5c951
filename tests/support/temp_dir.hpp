#pragma once
// A fresh temporary folder per test, removed with its contents afterwards.
#include <filesystem>
#include <string>
#include <vector>

namespace bramble::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path, always ending in "/".
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Small file helpers for fixtures.
// The names of the entries of folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);  // "" for a missing file

}  // namespace bramble::testing
