// The toolbar's buttons, left to right. Each runs the click of a menu item;
// thirteen of them also copy that item's enabled state on a page change.
#include "shell/toolbar_table.hpp"

#include <array>

namespace bramble {
namespace {

// clang-format off
constexpr std::array kToolbarTable = {
    // name, group, hint, command, mirror, icon, enabled, repeats
    ToolButtonRow{"NewButton", 1, "New", "New1", "New1", "document-new", true, false},
    ToolButtonRow{"OpenButton", 1, "Open", "Open1", "Open1", "document-open", true, false},
    // Nothing to save until the project is modified.
    ToolButtonRow{"SaveButton", 1, "Save", "Save1", "Save1", "document-save", false, false},
    ToolButtonRow{"PrintButton", 1, "Print", "Print1", "Print1", "document-print", true, false},
    ToolButtonRow{"UndoButton", 2, "Undo", "Undo1", "Undo1", "edit-undo", true, false},
    // The Source Code page starts with nothing selected.
    ToolButtonRow{"CutButton", 3, "Cut", "Cut1", "Cut1", "edit-cut", false, false},
    ToolButtonRow{"CopyButton", 3, "Copy", "Copy1", "Copy1", "edit-copy", false, false},
    ToolButtonRow{"PasteButton", 3, "Paste", "Paste1", "Paste1", "edit-paste", true, false},
    ToolButtonRow{"DeleteButton", 3, "Delete", "Delete1", "Delete1", "edit-delete", false, false},
    ToolButtonRow{"FindButton", 4, "Find", "Find1", "Find1", "edit-find", true, false},
    ToolButtonRow{"FindNextButton", 4, "Find Next", "FindNext1", "FindNext1", "go-next", true, false},
    // Held down, these walk from declaration to declaration.
    ToolButtonRow{"PreviousMethodButton", 5, "Previous Method", "GotoPreviousMethod1", "GotoPreviousMethod1", "go-up", true, true},
    ToolButtonRow{"NextMethodButton", 5, "Next Method", "GotoNextMethod1", "GotoNextMethod1", "go-down", true, true},
    ToolButtonRow{"CompileButton", 6, "Compile", "Compile2", "", "system-run", true, false},
    ToolButtonRow{"RunButton", 6, "Run", "Run1", "", "media-playback-start", true, false},
    ToolButtonRow{"CalculatorButton", 7, "Calculator", "Calculator1", "", "accessories-calculator", true, false},
    // Despite its hint, this button has always opened the bookmarks help.
    ToolButtonRow{"AboutButton", 8, "About", "Bookmarks1", "", "help-about", true, false},
    ToolButtonRow{"ExitButton", 9, "Exit", "Exit1", "", "application-exit", true, false},
};
// clang-format on

}  // namespace

std::span<const ToolButtonRow> BuiltInToolbarTable() { return kToolbarTable; }

}  // namespace bramble
