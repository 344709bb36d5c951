#pragma once
// The language file: captions of the menus and page tabs in another
// language, read once while the main window is created. Its keys are
// component names followed by ".Caption", in sections named after the
// menu-bar menu that holds the component ("TabSheets" for the page tabs).
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/menu_model.hpp"
#include "common/pages.hpp"

namespace bramble::i18n {

// One key of the file. Its value becomes the caption of the component the
// key is named after and of up to two more components that show the same
// thing elsewhere (the pop-up menu's items, the Import and Export items
// that name a page).
struct LanguageKey {
  const char* section;
  const char* component;            // the key is component + ".Caption"
  std::array<const char*, 2> also;  // nullptr where there is none
};

// Every key, in the order the file is applied: section by section, key by
// key.
std::span<const LanguageKey> LanguageKeys();

// "<component>.Caption".
std::string CaptionKey(const LanguageKey& key);

// The language file: beside the executable its path with the extension
// replaced by ".lng" (".../bramble" reads ".../bramble.lng"), else an
// installed tree's share/bramble/bramble.lng (common/own_files.hpp); the
// first of the two when neither is there.
std::string LanguageFilePath(std::string_view executable_path);

// The captions a language file replaces: the menu items' and the page tabs'
// (in tab order).
struct Captions {
  MenuModel& menus;
  std::array<std::string, kPageCount>& tabs;
};

// What LoadLanguageFile did with the file.
enum class LanguageFileUse {
  kApplied,   // every key of the table was assigned
  kAbsent,    // no file to apply (missing, a folder, cannot be read)
  kTooLarge,  // larger than IniFile::kLargestSettingsFile, so not read
};

// Applies the file at path when it is a regular file that can be read:
// every key of LanguageKeys() is assigned, a key or section the file lacks
// as the empty text. Anything else leaves every caption as it was. The file
// is read once, and not at all when it is too large. Nothing is reported
// here; start-up tells a person about a file too large to read.
LanguageFileUse LoadLanguageFile(const std::string& path, Captions captions);

}  // namespace bramble::i18n
