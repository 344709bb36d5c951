/*
 * Chooses between two candidate paths from what is on disk at the moment of the call, and creates
 * neither. A file already in the configuration folder wins even when it cannot be written.
 */
#include "common/settings_location.hpp"

#include <unistd.h>

#include "common/file_io.hpp"
#include "common/paths.hpp"

namespace bramble {
namespace {

constexpr const char* kName = "Bramble.ini";

// A new file can be made in a folder this process may write and enter.
bool CanWriteBeside(const std::string& file, const std::string& folder) {
  if (FileExists(file)) return ::access(file.c_str(), W_OK) == 0;
  // The folder is empty when the executable path has no slash; access() fails on an empty path, so
  // the current folder is named as ".".
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string LocateSettingsFile(const std::optional<std::string>& config_folder,
                               const std::string& executable_path) {
  const std::string folder = ExtractFilePath(executable_path);
  const std::string beside = folder + kName;
  if (!config_folder || config_folder->empty()) return beside;
  std::string in_config = *config_folder;
  if (in_config.back() != '/') in_config += '/';
  in_config += kName;
  if (FileExists(in_config)) return in_config;
  return CanWriteBeside(beside, folder) ? beside : in_config;
}

}  // namespace bramble
