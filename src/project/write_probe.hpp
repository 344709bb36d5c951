#pragma once
// The write-protection probe that every command writing into a person's
// folder runs first.
#include <string>

#include "common/dialogs.hpp"
#include "common/platform.hpp"

namespace bramble::project {

// Probes the folder of path by creating, closing and deleting a probe file;
// while that fails, the warning box offers a retry. false: the folder can be
// written; true: the person gave up.
bool IsWriteProtected(const std::string& path, Platform& platform, Dialogs& dialogs);

}  // namespace bramble::project
