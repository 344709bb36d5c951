#pragma once
#include <optional>
#include <string>

namespace bramble {

// The editor's settings file: "Bramble.ini" in the user's configuration
// folder when one exists there, else the one beside the executable (which
// comes into being at the first write).
std::string LocateSettingsFile(const std::optional<std::string>& config_folder,
                               const std::string& executable_path);

}  // namespace bramble
