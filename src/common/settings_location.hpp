#pragma once
// Where the editor's settings file is. The editor and Setwise both ask
// here, so the tool always edits the file the editor reads.
#include <optional>
#include <string>

namespace bramble {

// "Bramble.ini" in the user's configuration folder when one exists there,
// else the one beside the executable (which comes into being at the first
// write) while that one can be written: an existing file that can be
// written, or a folder where a new one can be made. An installed program's
// folder (/usr/bin) is not a person's to write, so there the file in the
// configuration folder is used, made at the first write with the folder
// itself when needed. Without a configuration folder it is the file beside
// the executable whatever it allows.
//
// Whether a file or folder can be written is the kernel's own answer for
// this process (access()), so a read-only mount and a root process are
// judged as they will fare at the write.
std::string LocateSettingsFile(const std::optional<std::string>& config_folder,
                               const std::string& executable_path);

}  // namespace bramble
