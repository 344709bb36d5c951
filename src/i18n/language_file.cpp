#include "i18n/language_file.hpp"

#include <exception>
#include <optional>

#include "common/file_io.hpp"
#include "common/ini_file.hpp"
#include "common/own_files.hpp"

namespace bramble::i18n {
namespace {

// A component is a page tab when the page table names it, else a menu
// item; a name that is neither is a typo in the key table and throws.
void SetCaption(const Captions& captions, std::string_view component, const std::string& text) {
  for (const PageRow& page : kPageTable) {
    if (component == page.component) {
      captions.tabs[PageIndex(page.id)] = text;
      return;
    }
  }
  captions.menus.Item(component).caption = text;
}

// The file's bytes, or nothing when there is no file to apply. A file that
// fails part-way is treated as absent too: half a translation read as
// "every other key is missing" would blank most of the menus.
std::optional<FileBuffer> ReadLanguageBytes(const std::string& path, bool* too_large) {
  try {
    return ReadFileBuffer(path, IniFile::kLargestSettingsFile);
  } catch (const FileTooLarge&) {
    *too_large = true;
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::string CaptionKey(const LanguageKey& key) { return std::string(key.component) + ".Caption"; }

std::string LanguageFilePath(std::string_view executable_path) {
  return OwnFilePath(OwnFile::kLanguageFile, executable_path);
}

LanguageFileUse LoadLanguageFile(const std::string& path, Captions captions) {
  bool too_large = false;
  std::optional<FileBuffer> bytes = ReadLanguageBytes(path, &too_large);
  if (!bytes) return too_large ? LanguageFileUse::kTooLarge : LanguageFileUse::kAbsent;
  // One pass over the file indexes all the keys, with the settings file's
  // rules.
  const IniSnapshot file(std::move(*bytes));
  for (const LanguageKey& key : LanguageKeys()) {
    const std::string text = file.ReadString(key.section, CaptionKey(key), "");
    SetCaption(captions, key.component, text);
    for (const char* other : key.also) {
      if (other) SetCaption(captions, other, text);
    }
  }
  return LanguageFileUse::kApplied;
}

}  // namespace bramble::i18n
