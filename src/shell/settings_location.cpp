/*
 * Builds at most two candidate paths and checks only the first on disk.
 */
#include "shell/settings_location.hpp"

#include "common/file_io.hpp"
#include "common/paths.hpp"

namespace bramble {

std::string LocateSettingsFile(const std::optional<std::string>& config_folder,
                               const std::string& executable_path) {
  constexpr const char* kName = "Bramble.ini";
  if (config_folder && !config_folder->empty()) {
    std::string candidate = *config_folder;
    // Both "/cfg" and "/cfg/" give "/cfg/Bramble.ini"; back() relies on the non-empty test above.
    if (candidate.back() != '/') candidate += '/';
    candidate += kName;
    if (FileExists(candidate)) return candidate;
  }
  return ExtractFilePath(executable_path) + kName;
}

}  // namespace bramble
