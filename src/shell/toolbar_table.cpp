// The toolbar's buttons, left to right. Each runs the click of a menu item;
// thirteen of them also copy that item's enabled state on a page change.
#include <array>

#include "shell/toolbar_model.hpp"

namespace bramble {
namespace {

// clang-format off
constexpr std::array kToolbarTable = {
    // name, group, hint, command, mirror, icon, enabled, repeats
    ToolButtonSpec{"NewButton", 1, "New", "New1", "New1", "document-new", true, false},
    ToolButtonSpec{"OpenButton", 1, "Open", "Open1", "Open1", "document-open", true, false},
    // Nothing to save until the project is modified.
    ToolButtonSpec{"SaveButton", 1, "Save", "Save1", "Save1", "document-save", false, false},
    ToolButtonSpec{"PrintButton", 1, "Print", "Print1", "Print1", "document-print", true, false},
    ToolButtonSpec{"UndoButton", 2, "Undo", "Undo1", "Undo1", "edit-undo", true, false},
    // The Source Code page starts with nothing selected.
    ToolButtonSpec{"CutButton", 3, "Cut", "Cut1", "Cut1", "edit-cut", false, false},
    ToolButtonSpec{"CopyButton", 3, "Copy", "Copy1", "Copy1", "edit-copy", false, false},
    ToolButtonSpec{"PasteButton", 3, "Paste", "Paste1", "Paste1", "edit-paste", true, false},
    ToolButtonSpec{"DeleteButton", 3, "Delete", "Delete1", "Delete1", "edit-delete", false, false},
    ToolButtonSpec{"FindButton", 4, "Find", "Find1", "Find1", "edit-find", true, false},
    ToolButtonSpec{"FindNextButton", 4, "Find Next", "FindNext1", "FindNext1", "go-next", true, false},
    // Held down, these walk from declaration to declaration.
    ToolButtonSpec{"PreviousMethodButton", 5, "Previous Method", "GotoPreviousMethod1", "GotoPreviousMethod1", "go-up", true, true},
    ToolButtonSpec{"NextMethodButton", 5, "Next Method", "GotoNextMethod1", "GotoNextMethod1", "go-down", true, true},
    ToolButtonSpec{"CompileButton", 6, "Compile", "Compile2", "", "system-run", true, false},
    ToolButtonSpec{"RunButton", 6, "Run", "Run1", "", "media-playback-start", true, false},
    ToolButtonSpec{"CalculatorButton", 7, "Calculator", "Calculator1", "", "accessories-calculator", true, false},
    // Despite its hint, this button has always opened the bookmarks help.
    ToolButtonSpec{"AboutButton", 8, "About", "Bookmarks1", "", "help-about", true, false},
    ToolButtonSpec{"ExitButton", 9, "Exit", "Exit1", "", "application-exit", true, false},
};
// clang-format on

}  // namespace

std::span<const ToolButtonSpec> BuiltInToolbarTable() { return kToolbarTable; }

}  // namespace bramble
