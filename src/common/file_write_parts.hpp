#pragma once
// The pieces of WriteFileAtomic that live in files of their own: the
// temporary beside the target, and what the new file takes over from the
// old one. Only the file_*.cpp sources of common/ include this.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/file_io.hpp"
#include "common/unique_fd.hpp"

namespace bramble::file_write {

using bramble::UniqueFd;

// Follows a chain of symbolic links to the path that is finally replaced,
// so the links themselves stay links. A dangling link yields its missing
// target, which the write then creates. False for a loop or an unreadable
// link.
bool ResolveLinks(const std::string& path, std::string* out);

// Tells the test hook, if one is set, that a write reached stage.
void ReachStage(testing_hooks::WriteStage stage);

// A new file beside the target, written before it takes the target's
// place; discarded when it goes out of scope without having done so.
class Temporary {
 public:
  // Opens one for target; when the folder refuses it, Valid() is false
  // and Error() tells why.
  static Temporary Create(const std::string& target);
  ~Temporary();
  Temporary(Temporary&& other) noexcept;
  Temporary& operator=(Temporary&&) = delete;

  bool Valid() const { return fd_.Valid(); }
  int Error() const { return error_; }
  int Fd() const { return fd_.Get(); }
  // Puts the temporary in target's place by rename; 0, or the errno of
  // the step that failed, the temporary then staying unplaced.
  int Replace(const std::string& target);

 private:
  Temporary(UniqueFd fd, std::string named_path);
  explicit Temporary(int error) : error_(error) {}
  void Discard();

  UniqueFd fd_;
  // The temporary's own name; empty while it has none.
  std::string named_path_;
  int error_ = 0;
};

// How far the new file could take over what belongs to the old one.
enum class CarryOver {
  kComplete,      // owner, attributes, access control and mode all kept
  kIdentityLost,  // a rename would lose what makes the file this file
  kFailed,        // the new file's own mode could not be set
};

// Gives the new file at fd the owner, group, extended attributes, access
// control list and permission bits of the old file at path (stat old).
// Called after the content is written, because a write removes a file's
// capability attribute and a change of owner clears set-id bits.
CarryOver CarryOverMetadata(const std::string& path, const struct stat& old, int fd);

}  // namespace bramble::file_write
