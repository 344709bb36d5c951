// What a replaced file hands on to the new file that takes its place:
// owner and group, extended attributes with the access control list, and
// permission bits.
#include <errno.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_write_parts.hpp"

namespace bramble::file_write {
namespace {

// Attributes that decide who may use the file. Any other attribute that
// cannot be copied is left behind (the "security." and "trusted." ones need
// privileges the editor's user usually lacks, and the file works without
// them); losing one of these would change who may read or write the file,
// so where one cannot be copied the file is written in place instead.
// clang-format off
constexpr std::array<std::string_view, 2> kAccessAttributes = {
    "system.posix_acl_access",  // the POSIX access control list
    "system.nfs4_acl",          // an NFS version 4 access control list
};
// clang-format on

// Sizes change between asking and reading when another process edits the
// attributes meanwhile; after this many tries the attempt is given up.
constexpr int kSizeAttempts = 8;

bool IsAccessAttribute(std::string_view name) {
  return std::find(kAccessAttributes.begin(), kAccessAttributes.end(), name) !=
         kAccessAttributes.end();
}

// Runs a list or get call of the xattr family twice, once for the size
// and once for the bytes; nullopt with errno set when it fails.
template <typename Call>
std::optional<std::string> QuerySized(Call call) {
  for (int attempt = 0; attempt < kSizeAttempts; ++attempt) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size == 0) return bytes;
    const ssize_t got = call(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  errno = ERANGE;
  return std::nullopt;
}

// The names of path's extended attributes: none on a file system without
// them, nullopt when they cannot be listed.
std::optional<std::vector<std::string>> ListAttributes(const std::string& path) {
  const std::optional<std::string> list =
      QuerySized([&](char* out, size_t size) { return listxattr(path.c_str(), out, size); });
  if (!list) {
    if (errno == ENOTSUP) return std::vector<std::string>();
    return std::nullopt;
  }
  std::vector<std::string> names;
  // The list is the names one after another, each ended by a NUL byte.
  for (size_t start = 0; start < list->size();) {
    const size_t end = std::min(list->find('\0', start), list->size());
    if (end > start) names.emplace_back(*list, start, end - start);
    start = end + 1;
  }
  return names;
}

std::optional<std::string> GetAttribute(const std::string& path, const std::string& name) {
  return QuerySized(
      [&](char* out, size_t size) { return getxattr(path.c_str(), name.c_str(), out, size); });
}

std::optional<std::string> GetAttribute(int fd, std::string_view name) {
  const std::string key(name);
  return QuerySized([&](char* out, size_t size) { return fgetxattr(fd, key.c_str(), out, size); });
}

// An access attribute as the old file had it, to be checked on the new one.
using AccessValues = std::vector<std::pair<std::string, std::string>>;

// Copies path's attributes onto fd. nullopt when an access attribute
// could not be carried over, else the access attributes copied.
std::optional<AccessValues> CopyAttributes(const std::string& path, int fd) {
  const std::optional<std::vector<std::string>> names = ListAttributes(path);
  // Without the list there is no telling whether the file had an ACL.
  if (!names) return std::nullopt;
  AccessValues copied;
  for (const std::string& name : *names) {
    const bool access = IsAccessAttribute(name);
    const std::optional<std::string> value = GetAttribute(path, name);
    if (!value) {
      // ENODATA: removed since the list was read, so there is nothing to keep.
      if (access && errno != ENODATA) return std::nullopt;
      continue;
    }
    if (fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0) {
      if (access) return std::nullopt;
      continue;
    }
    if (access) copied.emplace_back(name, *value);
  }
  // A new file takes the folder's default ACL, which the old file may not
  // have had: it would give its named users and groups access the old file
  // never gave them.
  for (std::string_view attribute : kAccessAttributes) {
    if (std::find(names->begin(), names->end(), attribute) != names->end()) continue;
    const std::string key(attribute);
    if (fremovexattr(fd, key.c_str()) != 0 && errno != ENODATA && errno != ENOTSUP) {
      return std::nullopt;
    }
  }
  return copied;
}

// The mode rewrites an ACL's owner, mask and other entries (a mode whose
// group bits came from elsewhere would widen the mask, and with it every
// named entry), so the ACL is read back once the mode is set.
bool AccessKept(const AccessValues& copied, int fd) {
  return std::all_of(copied.begin(), copied.end(), [fd](const auto& entry) {
    return GetAttribute(fd, entry.first) == entry.second;
  });
}

// Gives fd the old file's owner and group. Only a privileged process may
// hand a file to another user or to a group it is not in; a person saving
// a file of their own may see its group become their own, but a file
// that belongs to someone else must stay theirs.
bool KeepOwner(const struct stat& old, int fd) {
  struct stat now;
  if (fstat(fd, &now) != 0) return false;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return true;
  return old.st_uid == geteuid() && now.st_uid == old.st_uid;
}

}  // namespace

CarryOver CarryOverMetadata(const std::string& path, const struct stat& old, int fd) {
  // Owner first: a change of owner drops set-id bits and the capability
  // attribute, which the steps after it put back.
  if (!KeepOwner(old, fd)) return CarryOver::kIdentityLost;
  const std::optional<AccessValues> access = CopyAttributes(path, fd);
  if (!access) return CarryOver::kIdentityLost;
  // Setting an ACL sets the permission bits but not the set-id and sticky
  // bits; the mode brings back all of them.
  if (fchmod(fd, old.st_mode & 07777) != 0) return CarryOver::kFailed;
  return AccessKept(*access, fd) ? CarryOver::kComplete : CarryOver::kIdentityLost;
}

}  // namespace bramble::file_write
