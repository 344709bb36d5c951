#include "ui/file_names.hpp"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/line_breaks.hpp"

namespace {

namespace fs = std::filesystem;

// A path here is bytes, as the file system holds them (a POSIX path's
// native form), so nothing on the way re-codes a name.
bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

std::string Bytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

// The one entry of folder whose name reads as name; nullopt for none or
// several, as then nothing tells which file the person saw.
std::optional<std::string> EntryReadingAs(const std::string& folder, const QString& name) {
  std::error_code error;
  std::optional<std::string> found;
  for (fs::directory_iterator entry(folder.empty() ? "/" : folder, error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string entry_name = entry->path().filename().native();
    if (PathForQt(entry_name) != name) continue;
    if (found) return std::nullopt;
    found = entry_name;
  }
  // A folder that cannot be read to its end may hold another such name.
  if (error) return std::nullopt;
  return found;
}

}  // namespace

QString FileNameText(std::string_view bytes) {
  const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return bramble::IsValidUtf8(bytes) ? QString::fromUtf8(raw) : QString::fromLatin1(raw);
}

QString PathForQt(std::string_view bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ChosenPathBytes(const QString& path) {
  const std::string coded = Bytes(path);
  if (coded.empty() || Exists(coded)) return coded;
  // Rebuild the path part by part from the root (dialogs give full paths),
  // keeping each part's own bytes where they exist as coded.
  const QStringList parts = path.split(QLatin1Char('/'));
  std::string rebuilt = parts.front().isEmpty() ? std::string() : Bytes(parts.front());
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& part = parts[i];
    std::string next = rebuilt + '/' + Bytes(part);
    // Only a part that lost bytes on the way into the dialog can name a
    // file under other bytes than its coded ones.
    if (part.contains(QChar::ReplacementCharacter) && !Exists(next)) {
      const std::optional<std::string> entry = EntryReadingAs(rebuilt, part);
      if (!entry) return coded;
      next = rebuilt + '/' + *entry;
    }
    rebuilt = std::move(next);
  }
  return rebuilt;
}
