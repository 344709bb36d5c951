#include "common/ini_file.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/ini_lines.hpp"
#include "common/line_breaks.hpp"
#include "common/paths.hpp"

namespace bramble {
namespace {

using ini_lines::FileValue;
using ini_lines::ForEachLine;
using ini_lines::IsBlank;
using ini_lines::ParsedLine;
using ini_lines::ParseLine;

// A text that ends its line, or ends it for programs that stop at NUL.
const char* LineFault(std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) return "holds a line break";
  if (text.find('\0') != std::string_view::npos) return "holds a NUL character";
  return nullptr;
}

// Names are trimmed when they are read.
bool HasOuterBlank(std::string_view text) {
  return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
}

// A name in quotes as a message shows it: the line breaks and NULs that
// are why it was refused are spelled out, since shown as they are they
// would break the message's line or end it.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\0') {
      quoted += "\\0";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// A size limit as a person reads it: "16 MB", or bytes when it is none.
std::string LimitText(uint64_t bytes) {
  constexpr uint64_t kMegabyte = uint64_t{1} << 20;
  return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB"
                                : std::to_string(bytes) + " bytes";
}

const char* LineBreakText(LineBreak style) {
  switch (style) {
    case LineBreak::kCrLf:
      return "\r\n";
    case LineBreak::kCr:
      return "\r";
    case LineBreak::kLf:
      break;
  }
  return "\n";
}

// The file as a list of lines for writing; every line not written to keeps
// its bytes, line break included.
class IniDocument {
 public:
  explicit IniDocument(std::string_view bytes)
      : line_break_(LineBreakText(DetectLineBreak(bytes))) {
    ForEachLine(bytes, [&](std::string_view text, std::string_view line_break) {
      lines_.push_back({std::string(text), std::string(line_break)});
      return true;
    });
  }

  void Write(std::string_view section, std::string_view key, std::string_view value) {
    bool in_section = false;          // inside any section of that name
    bool in_first = false;            // inside the first one, which gets new keys
    std::optional<size_t> insert_at;  // behind the first section's last key
    for (size_t i = 0; i < lines_.size(); ++i) {
      const ParsedLine parsed = ParseLine(lines_[i].text);
      if (parsed.kind == ParsedLine::kSection) {
        in_section = SameTextAscii(parsed.name, section);
        in_first = in_section && !insert_at;
        if (in_first) insert_at = i + 1;
      } else if (parsed.kind == ParsedLine::kKey && in_section) {
        if (SameTextAscii(parsed.name, key)) {
          // In place: the key and the blanks around "=" stay as they were.
          std::string& text = lines_[i].text;
          size_t value_start = parsed.value_offset;
          while (value_start < text.size() && IsBlank(text[value_start])) ++value_start;
          text.resize(value_start);
          text.append(FileValue(value));
          return;
        }
        // Comments and blank lines behind the last key stay behind the new one.
        if (in_first) insert_at = i + 1;
      }
    }
    std::string line(key);
    line += '=';
    line.append(FileValue(value));
    if (insert_at) {
      Insert(*insert_at, std::move(line));
      return;
    }
    std::string header = "[";
    header.append(section);
    header += ']';
    Insert(lines_.size(), std::move(header));
    Insert(lines_.size(), std::move(line));
  }

  std::string Bytes() const {
    size_t size = 0;
    for (const Line& line : lines_) size += line.text.size() + line.line_break.size();
    std::string bytes;
    bytes.reserve(size);
    for (const Line& line : lines_) {
      bytes += line.text;
      bytes += line.line_break;
    }
    return bytes;
  }

 private:
  struct Line {
    std::string text;
    std::string line_break;
  };

  void Insert(size_t index, std::string text) {
    // The line before gains a line break when it was the file's unfinished
    // last line.
    if (index > 0 && lines_[index - 1].line_break.empty()) {
      lines_[index - 1].line_break = line_break_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                  Line{std::move(text), line_break_});
  }

  std::string line_break_;  // the file's style for new lines; LF for a new file
  std::vector<Line> lines_;
};

// Refuses, before anything is read or written, an entry that would not
// read back as it is written, naming it.
void CheckEntry(const std::string& path, const IniEntry& entry) {
  const auto refuse = [&](const std::string& what, const char* fault) {
    throw BrambleError("Unable to write to " + path + ": " + what + " " + fault);
  };
  if (const char* fault = SectionFault(entry.section))
    refuse("the section name " + Quoted(entry.section), fault);
  if (const char* fault = KeyFault(entry.key))
    refuse("the key " + Quoted(entry.key) + " of [" + entry.section + "]", fault);
  if (const char* fault = ValueFault(entry.value))
    refuse("the value of [" + entry.section + "] " + entry.key, fault);
}

// The content a write starts from. Only a path that is certainly not there
// starts empty. Anything else that cannot be read in full (no regular file,
// no permission, a read that breaks off, a file too large to read) refuses
// the write: replacing the file with only the new keys would lose every
// other setting in it.
std::string ContentToRewrite(const std::string& path, uint64_t largest) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    throw UnableToWrite(path);
  }
  if (!S_ISREG(st.st_mode)) throw UnableToWrite(path);
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileBytes(path, largest);
  } catch (const FileTooLarge&) {
    throw BrambleError("Unable to write to " + path + ": it is larger than " + LimitText(largest));
  } catch (const std::exception&) {
    throw UnableToWrite(path);
  }
  if (!bytes) throw UnableToWrite(path);
  return std::move(*bytes);
}

// What tells one state of a file from another without reading it.
struct FileStamp {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified, changed;

  friend bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           Same(a.modified, b.modified) && Same(a.changed, b.changed);
  }

 private:
  static bool Same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  }
};

// The stamp of the regular file at path, nullopt for anything else. Taken
// through an open, as a reading opens it, so a network file system checks
// the file with its server as it would for a read.
std::optional<FileStamp> StampOf(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st;
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  if (!regular) return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

timespec RealTimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

// A change within this much of a reading may be followed by another that
// leaves the same times behind.
constexpr time_t kTimeGrain = 2;

bool ChangedLongBefore(const FileStamp& stamp, const timespec& reading) {
  return stamp.changed.tv_sec + kTimeGrain < reading.tv_sec;
}

}  // namespace

struct IniFile::KeptReading {
  IniSnapshot snapshot;
  FileStamp stamp;
};

const char* SectionFault(std::string_view section) {
  if (const char* fault = LineFault(section)) return fault;
  if (section.find(']') != std::string_view::npos) return "holds a closing bracket";
  if (HasOuterBlank(section)) return "begins or ends with a blank";
  return nullptr;
}

const char* KeyFault(std::string_view key) {
  if (key.empty()) return "is empty";
  if (const char* fault = LineFault(key)) return fault;
  if (key.find('=') != std::string_view::npos) return "holds an equals sign";
  if (HasOuterBlank(key)) return "begins or ends with a blank";
  // Such a line reads as a section or as a comment.
  if (key.front() == '[') return "begins with \"[\"";
  if (key.front() == ';') return "begins with \";\"";
  return nullptr;
}

const char* ValueFault(std::string_view value) {
  if (const char* fault = LineFault(value)) return fault;
  if (value.size() > IniFile::kMaxValueLength) return "is longer than 1 MB";
  return nullptr;
}

std::optional<std::string> NameRefusal(std::string_view name, std::string_view what) {
  const char* fault = ValueFault(name);
  if (!fault) return std::nullopt;
  return std::string(what) + " " + Quoted(name) + " cannot be stored in the settings file: it " +
         fault + ".";
}

void CheckStorableName(std::string_view name, std::string_view what) {
  if (std::optional<std::string> refusal = NameRefusal(name, what)) throw BrambleError(*refusal);
}

std::string NotReadForItsSize(std::string_view what, std::string_view path,
                              std::string_view consequence) {
  return "The " + std::string(what) + " " + std::string(path) + " is larger than " +
         LimitText(IniFile::kLargestSettingsFile) +
         ", so it was not read: " + std::string(consequence) + ".";
}

IniFile::IniFile(std::string path, uint64_t largest_file, MissingFolder missing_folder)
    : path_(std::move(path)), largest_file_(largest_file), missing_folder_(missing_folder) {}

// The file's content for a read, which never fails: anything that is not a
// regular file, or a file whose bytes cannot all be read, reads as empty
// and so gives every default. ReadFileBytes opens only a regular file, and
// never waits on a named pipe, so a settings path that is one cannot hold
// up the editor's start; a file over the limit is not read at all.
IniSnapshot IniFile::ReadNow() const {
  try {
    std::optional<FileBuffer> bytes = ReadFileBuffer(path_, largest_file_);
    return bytes ? IniSnapshot(std::move(*bytes)) : IniSnapshot();
  } catch (const FileTooLarge&) {
    return IniSnapshot::OfTooLargeFile();
  } catch (const std::exception&) {
    return IniSnapshot();
  }
}

IniSnapshot IniFile::Snapshot() const {
  const std::optional<FileStamp> stamp = StampOf(path_);
  if (!stamp) return ReadNow();  // nothing there to keep
  if (static_cast<uint64_t>(stamp->size) > largest_file_) return IniSnapshot::OfTooLargeFile();
  if (kept_ && kept_->stamp == *stamp) return kept_->snapshot;
  kept_.reset();
  const timespec started = RealTimeNow();
  IniSnapshot snapshot = ReadNow();
  // Kept only when nothing changed while it was read, and the last change
  // is older than anything a change time could hide.
  if (StampOf(path_) == stamp && ChangedLongBefore(*stamp, started))
    kept_ = std::make_shared<const KeptReading>(KeptReading{snapshot, *stamp});
  return snapshot;
}

bool IniFile::TooLarge() const {
  struct stat st;
  return stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<uint64_t>(st.st_size) > largest_file_;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  return Snapshot().ReadString(section, key, default_value);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                             int32_t default_value) const {
  return Snapshot().ReadInteger(section, key, default_value);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  return Snapshot().ReadBool(section, key, default_value);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const IniEntry entry{std::string(section), std::string(key), std::string(value)};
  WriteValues(std::span<const IniEntry>(&entry, 1));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteValues(std::span<const IniEntry> entries) {
  for (const IniEntry& entry : entries) CheckEntry(path_, entry);
  IniDocument document(ContentToRewrite(path_, largest_file_));
  for (const IniEntry& entry : entries) document.Write(entry.section, entry.key, entry.value);
  // Just written, the file's change time cannot vouch for a kept reading.
  kept_.reset();
  try {
    if (missing_folder_ == MissingFolder::kCreated) CreateFolders(ExtractFilePath(path_));
    WriteFileAtomic(path_, document.Bytes());
  } catch (const BrambleError&) {
    throw UnableToWrite(path_);
  }
}

}  // namespace bramble
