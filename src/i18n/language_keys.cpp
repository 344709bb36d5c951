// The keys of the language file, one row per key, in the order they are
// applied. The component names are the main window's: the menu table's
// item names and the page table's tab names.
#include <array>

#include "i18n/language_file.hpp"

namespace bramble::i18n {
namespace {

// The also value of a row whose text goes to its own component alone: LoadLanguageFile skips null
// entries, so neither slot leads to a SetCaption call. A row that shares its text fills one or
// both slots instead. With {"Undo2", nullptr}, the text read from section Edit1 under
// Undo1.Caption is set on Undo1, then on Undo2, and the null slot is passed over. A trailing 2 in
// a name does not by itself mean sharing: Compile2 has a row and a key of its own, so its text is
// independent of Compile1's.
constexpr std::array<const char*, 2> kAlone = {nullptr, nullptr};

// clang-format off
constexpr std::array kKeys = {
    LanguageKey{"File1", "File1", kAlone},
    LanguageKey{"File1", "New1", kAlone},
    LanguageKey{"File1", "Open1", kAlone},
    LanguageKey{"File1", "Reopen1", kAlone},
    LanguageKey{"File1", "Restore1", kAlone},
    LanguageKey{"File1", "Save1", kAlone},
    LanguageKey{"File1", "SaveAs1", kAlone},
    LanguageKey{"File1", "ReopenWithEncoding1", kAlone},
    LanguageKey{"File1", "ConvertToUTF81", kAlone},
    LanguageKey{"File1", "Import1", kAlone},
    LanguageKey{"File1", "Export1", kAlone},
    LanguageKey{"File1", "PrinterSetup1", kAlone},
    LanguageKey{"File1", "Print1", kAlone},
    LanguageKey{"File1", "Exit1", kAlone},

    // The pop-up menu of the text pages shares these captions.
    LanguageKey{"Edit1", "Edit1", kAlone},
    LanguageKey{"Edit1", "Undo1", {"Undo2", nullptr}},
    LanguageKey{"Edit1", "Cut1", {"Cut2", nullptr}},
    LanguageKey{"Edit1", "Copy1", {"Copy2", nullptr}},
    LanguageKey{"Edit1", "Paste1", {"Paste2", nullptr}},
    LanguageKey{"Edit1", "Delete1", {"Delete2", nullptr}},
    LanguageKey{"Edit1", "Change1", kAlone},
    LanguageKey{"Edit1", "Upper1", kAlone},
    LanguageKey{"Edit1", "Lower1", kAlone},
    LanguageKey{"Edit1", "Proper1", kAlone},
    LanguageKey{"Edit1", "Invert1", kAlone},
    LanguageKey{"Edit1", "Style1", kAlone},
    LanguageKey{"Edit1", "SelectAll1", {"SelectAll2", nullptr}},
    LanguageKey{"Edit1", "WordWrap1", kAlone},

    LanguageKey{"Search1", "Search1", kAlone},
    LanguageKey{"Search1", "Find1", kAlone},
    LanguageKey{"Search1", "FindNext1", kAlone},
    LanguageKey{"Search1", "FindandReplace1", kAlone},
    LanguageKey{"Search1", "GotoLineNumber1", kAlone},
    LanguageKey{"Search1", "GotoNextMethod1", kAlone},
    LanguageKey{"Search1", "GotoPreviousMethod1", kAlone},
    LanguageKey{"Search1", "MatchBracket1", kAlone},

    LanguageKey{"Insert1", "Insert1", kAlone},
    LanguageKey{"Insert1", "Header1", kAlone},
    LanguageKey{"Insert1", "SeparatorLine1", kAlone},
    LanguageKey{"Insert1", "ImportLibrary1", kAlone},
    LanguageKey{"Insert1", "AppletTemplate1", kAlone},
    LanguageKey{"Insert1", "PublicMethod1", kAlone},
    LanguageKey{"Insert1", "PrivateMethod1", kAlone},
    LanguageKey{"Insert1", "EventHandler1", kAlone},
    LanguageKey{"Insert1", "UserDefined1", kAlone},
    LanguageKey{"Insert1", "ColorCode1", kAlone},
    LanguageKey{"Insert1", "GenerateHTMLCode1", kAlone},
    LanguageKey{"Insert1", "DateTime1", kAlone},
    LanguageKey{"Insert1", "BuildBuildTime1", kAlone},

    LanguageKey{"Compile1", "Compile1", kAlone},
    LanguageKey{"Compile1", "Compile2", kAlone},
    LanguageKey{"Compile1", "Run1", kAlone},

    LanguageKey{"Tools1", "Tools1", kAlone},
    LanguageKey{"Tools1", "SourceSummary1", kAlone},
    LanguageKey{"Tools1", "BracketCount1", kAlone},
    LanguageKey{"Tools1", "LineCount1", kAlone},
    LanguageKey{"Tools1", "CodeChecksum1", kAlone},
    LanguageKey{"Tools1", "JarMaker1", kAlone},
    LanguageKey{"Tools1", "Calculator1", kAlone},

    LanguageKey{"Options1", "Options1", kAlone},
    LanguageKey{"Options1", "CompilerPath1", kAlone},
    LanguageKey{"Options1", "ViewerPath1", kAlone},
    LanguageKey{"Options1", "SetClassPath1", kAlone},
    LanguageKey{"Options1", "MaximizeAtStartup1", kAlone},

    LanguageKey{"Help1", "Help1", kAlone},
    LanguageKey{"Help1", "Bookmarks1", kAlone},
    LanguageKey{"Help1", "About1", kAlone},

    // A page's name also titles its items in File > Import and File > Export.
    LanguageKey{"TabSheets", "SourceCodeTabSheet", {"SourceCode1", "SourceCode2"}},
    LanguageKey{"TabSheets", "ErrorMessagesTabSheet", {"ErrorMessages1", "ErrorMessages2"}},
    LanguageKey{"TabSheets", "HTMLTabSheet", {"HyperTextMarkup1", "HyperTextMarkup2"}},
    LanguageKey{"TabSheets", "LogbookTabSheet", {"Logbook1", "Logbook2"}},
    LanguageKey{"TabSheets", "ProjectSettingsTabSheet", {"ProjectSettings1", "ProjectSettings2"}},
};
// clang-format on

}  // namespace

// The span refers to kKeys itself, which has static storage and holds string literals, so callers
// may keep it, and the pointers in its rows, for as long as the program runs. Its length follows
// the table, as the array's size is deduced from the rows; a new row needs no count changed
// elsewhere. Such a row does affect existing language files, though: LoadLanguageFile assigns a
// key the file lacks as empty text, so the new component's caption, and those named in also, turn
// blank until the file gains the key. Were two rows to name the same component, the later one
// would win.
std::span<const LanguageKey> LanguageKeys() { return kKeys; }

}  // namespace bramble::i18n
