#include "project/write_probe.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include "common/paths.hpp"

namespace bramble::project {
namespace {

// Creates the probe anew (emptying it), closes and deletes it; true when all
// three steps worked.
bool ProbeFolder(Platform& platform, const std::string& folder) {
  const std::optional<std::string> probe = platform.CreateUniqueProbeFile(folder);
  // Without a unique name the fixed one serves, created exclusively so that
  // no file of the person's is ever emptied or deleted.
  const std::string path = probe ? *probe : folder + "BRMxxxxx.TMP";
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (probe ? O_TRUNC : O_EXCL);
  const int fd = ::open(path.c_str(), flags, 0600);
  if (fd < 0) return false;
  const bool closed = ::close(fd) == 0;
  const bool deleted = ::unlink(path.c_str()) == 0;
  return closed && deleted;
}

}  // namespace

bool IsWriteProtected(const std::string& path, Platform& platform, Dialogs& dialogs) {
  while (!ProbeFolder(platform, ExtractFilePath(path))) {
    if (!dialogs.Warning(
            "Your disk in probably write protected, please remove the tab! Press OK to Retry, "
            "otherwise press Cancel!")) {
      return true;
    }
  }
  return false;
}

}  // namespace bramble::project
