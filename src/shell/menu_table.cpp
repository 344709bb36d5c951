// The built-in menus of the main window: every item of the menu bar and of
// the text pages' context menu, in display order. Captions are the defaults
// that the language file may replace at start-up; component names are the
// keys the language file and the command dispatcher use.
#include "shell/menu_table.hpp"

#include <array>

namespace bramble {
namespace {

// The state of an ordinary row: the model makes it visible and enabled, with no check mark. Both
// submenu parents such as Import1 and plain commands such as New1 use it; what makes a row a
// submenu is that other rows name it as their parent, not a flag.
constexpr uint32_t kNone = 0;
// Separator rows leave caption, shortcut and hint empty but still need a name of their own,
// because the model refuses a name listed twice. They are named after their menu with a running
// number, as in File1Sep1 and File1Sep2; a new one takes the next free number. The flag sets
// neither hidden nor disabled, so the model reports a separator as visible and enabled, and code
// that looks for clickable items has to test the separator field too.
constexpr uint32_t kSep = kMenuSeparator;
// For rows whose use is known only at run time: recent files, user macros and the insertions that
// belong to certain pages. The model also disables such a row, so showing it takes two changes,
// visible and enabled. Parents and children are marked separately: UserDefined1 and Macro1 to
// Macro10 each carry the flag, and showing the submenu alone would leave it with no visible entry.
constexpr uint32_t kHidden = kMenuHidden;
// A switch that starts without its tick, as MaximizeAtStartup1 does. A switch that starts on adds
// kMenuChecked to it, as SnapToEdge1 does. The two flags are independent in the model:
// kMenuChecked alone would give an item that is checked but not checkable, so the ticked rows
// carry both.
constexpr uint32_t kCheck = kMenuCheckable;
// The Logbook wraps from the start, but the item only makes sense on that page.
constexpr uint32_t kWordWrap = kMenuCheckable | kMenuChecked | kMenuDisabled;

// clang-format off
constexpr std::array kMenuTable = {
    // name, parent, caption, shortcut, hint, flags
    MenuRow{"File1", "", "&File", "", "", kNone},
    MenuRow{"New1", "File1", "&New...", "Ctrl+N", "Create a new project", kNone},
    MenuRow{"Open1", "File1", "&Open...", "Ctrl+O", "Open an existing project", kNone},
    MenuRow{"Reopen1", "File1", "&Reopen", "", "Reopen a recently used project", kNone},
    // Start-up gives each entry that holds a path its caption and shows it.
    MenuRow{"RecentFile1", "Reopen1", "", "", "", kHidden},
    MenuRow{"RecentFile2", "Reopen1", "", "", "", kHidden},
    MenuRow{"RecentFile3", "Reopen1", "", "", "", kHidden},
    MenuRow{"RecentFile4", "Reopen1", "", "", "", kHidden},
    MenuRow{"RecentFile5", "Reopen1", "", "", "", kHidden},
    MenuRow{"Restore1", "File1", "Restore", "", "Restore timed backup", kNone},
    MenuRow{"Save1", "File1", "&Save", "Ctrl+S", "Save the project", kNone},
    MenuRow{"SaveAs1", "File1", "Save &As...", "", "Save the project with a new name", kNone},
    MenuRow{"ReopenWithEncoding1", "File1", "Reopen with En&coding...", "", "Read the source code again in an encoding you choose", kNone},
    MenuRow{"ConvertToUTF81", "File1", "Convert to UTF-&8", "", "Save the source code as UTF-8 from now on", kNone},
    MenuRow{"File1Sep1", "File1", "", "", "", kSep},
    MenuRow{"Import1", "File1", "&Import", "", "Import a separate part of the project", kNone},
    MenuRow{"SourceCode1", "Import1", "&Source Code...", "", "Import source code", kNone},
    MenuRow{"ErrorMessages1", "Import1", "&Error Messages...", "", "Import error messages", kNone},
    MenuRow{"HyperTextMarkup1", "Import1", "&HyperText Markup...", "", "Import hypertext markup", kNone},
    MenuRow{"Logbook1", "Import1", "&Logbook...", "", "Import logbook", kNone},
    MenuRow{"ProjectSettings1", "Import1", "&Project Settings...", "", "Import project settings", kNone},
    MenuRow{"Export1", "File1", "&Export", "", "Export a separate part of the project", kNone},
    MenuRow{"SourceCode2", "Export1", "&Source Code...", "", "Export source code", kNone},
    MenuRow{"ErrorMessages2", "Export1", "&Error Messages...", "", "Export error messages", kNone},
    MenuRow{"HyperTextMarkup2", "Export1", "&HyperText Markup...", "", "Export hypertext markup", kNone},
    MenuRow{"Logbook2", "Export1", "&Logbook...", "", "Export logbook", kNone},
    MenuRow{"ProjectSettings2", "Export1", "&Project Settings...", "", "Export project settings", kNone},
    MenuRow{"File1Sep2", "File1", "", "", "", kSep},
    MenuRow{"PrinterSetup1", "File1", "Printer Se&tup...", "", "Change the printer and printing options", kNone},
    MenuRow{"Print1", "File1", "&Print...", "Ctrl+P", "Print the active tab", kNone},
    MenuRow{"File1Sep3", "File1", "", "", "", kSep},
    MenuRow{"Exit1", "File1", "E&xit", "", "Exit Bramble", kNone},

    MenuRow{"Edit1", "", "&Edit", "", "", kNone},
    MenuRow{"Undo1", "Edit1", "&Undo", "Ctrl+Z", "", kNone},
    MenuRow{"Edit1Sep1", "Edit1", "", "", "", kSep},
    MenuRow{"Cut1", "Edit1", "Cu&t", "Ctrl+X", "", kNone},
    MenuRow{"Copy1", "Edit1", "&Copy", "Ctrl+C", "", kNone},
    MenuRow{"Paste1", "Edit1", "&Paste", "Ctrl+V", "", kNone},
    MenuRow{"Delete1", "Edit1", "&Delete", "Ctrl+Del", "", kNone},
    MenuRow{"Edit1Sep2", "Edit1", "", "", "", kSep},
    MenuRow{"Change1", "Edit1", "Ch&ange Case", "", "", kNone},
    MenuRow{"Upper1", "Change1", "&UPPER", "", "Convert to uppercase", kNone},
    MenuRow{"Lower1", "Change1", "&lower", "", "Convert to lowercase", kNone},
    MenuRow{"Proper1", "Change1", "&Proper", "", "Convert to propercase", kNone},
    MenuRow{"Invert1", "Change1", "&iNVERT", "", "Invert case", kNone},
    MenuRow{"Style1", "Change1", "&STyLe", "", "Convert case to internet style", kNone},
    MenuRow{"Edit1Sep3", "Edit1", "", "", "", kSep},
    MenuRow{"SelectAll1", "Edit1", "Select &All", "Ctrl+A", "", kNone},
    MenuRow{"Edit1Sep4", "Edit1", "", "", "", kSep},
    MenuRow{"WordWrap1", "Edit1", "&Word Wrap", "", "", kWordWrap},

    MenuRow{"Search1", "", "&Search", "", "", kNone},
    MenuRow{"Find1", "Search1", "&Find...", "Ctrl+F", "", kNone},
    MenuRow{"FindNext1", "Search1", "Find &Next", "F3", "", kNone},
    MenuRow{"FindandReplace1", "Search1", "Find and &Replace...", "Ctrl+R", "", kNone},
    MenuRow{"Search1Sep1", "Search1", "", "", "", kSep},
    MenuRow{"GotoLineNumber1", "Search1", "&Go to Line Number...", "Ctrl+L", "", kNone},
    MenuRow{"Search1Sep2", "Search1", "", "", "", kSep},
    MenuRow{"GotoNextMethod1", "Search1", "Go to Next Method", "Ctrl+W", "", kNone},
    MenuRow{"GotoPreviousMethod1", "Search1", "Go to Previous Method", "Ctrl+Q", "", kNone},
    MenuRow{"Search1Sep3", "Search1", "", "", "", kSep},
    MenuRow{"MatchBracket1", "Search1", "&Match Bracket", "Ctrl+M", "", kNone},

    MenuRow{"Insert1", "", "&Insert", "", "", kNone},
    MenuRow{"Header1", "Insert1", "&Header", "", "Insert an information header", kNone},
    MenuRow{"SeparatorLine1", "Insert1", "&Separator Line", "Ctrl+Ins", "Insert a separator line", kNone},
    MenuRow{"Insert1Sep1", "Insert1", "", "", "", kSep},
    MenuRow{"ImportLibrary1", "Insert1", "&Import Library", "", "Insert an java library import line", kNone},
    MenuRow{"javaapplet1", "ImportLibrary1", "java.&applet.*", "", "", kNone},
    MenuRow{"javaawt1", "ImportLibrary1", "java.a&wt.*", "", "", kNone},
    MenuRow{"javaawtevent1", "ImportLibrary1", "java.awt.&event.*", "", "", kNone},
    MenuRow{"javaawtprint1", "ImportLibrary1", "java.awt.&print.*", "", "", kNone},
    MenuRow{"javaio1", "ImportLibrary1", "java.&io.*", "", "", kNone},
    MenuRow{"javautil1", "ImportLibrary1", "java.&util.*", "", "", kNone},
    MenuRow{"javautildate1", "ImportLibrary1", "java.util.&date.*", "", "", kNone},
    MenuRow{"javanet1", "ImportLibrary1", "java.&net.*", "", "", kNone},
    MenuRow{"javamath1", "ImportLibrary1", "java.&math.*", "", "", kNone},
    MenuRow{"AppletTemplate1", "Insert1", "Applet Template", "", "Insert an applet template", kNone},
    MenuRow{"PublicMethod1", "Insert1", "&Public Method", "", "Insert a public method", kNone},
    MenuRow{"Void1", "PublicMethod1", "&Void", "", "", kNone},
    MenuRow{"PublicMethod1Sep1", "PublicMethod1", "", "", "", kSep},
    MenuRow{"Boolean1", "PublicMethod1", "&Boolean", "", "", kNone},
    MenuRow{"Byte1", "PublicMethod1", "B&yte", "", "", kNone},
    MenuRow{"Short1", "PublicMethod1", "&Short", "", "", kNone},
    MenuRow{"Int1", "PublicMethod1", "&Int", "", "", kNone},
    MenuRow{"Long1", "PublicMethod1", "&Long", "", "", kNone},
    MenuRow{"Float1", "PublicMethod1", "&Float", "", "", kNone},
    MenuRow{"Double1", "PublicMethod1", "&Double", "", "", kNone},
    MenuRow{"Char1", "PublicMethod1", "&Char", "", "", kNone},
    MenuRow{"PublicMethod1Sep2", "PublicMethod1", "", "", "", kSep},
    MenuRow{"String1", "PublicMethod1", "S&tring", "", "", kNone},
    MenuRow{"PrivateMethod1", "Insert1", "P&rivate Method", "", "Insert a private method", kNone},
    MenuRow{"Void2", "PrivateMethod1", "&Void", "", "", kNone},
    MenuRow{"PrivateMethod1Sep1", "PrivateMethod1", "", "", "", kSep},
    MenuRow{"Boolean2", "PrivateMethod1", "&Boolean", "", "", kNone},
    MenuRow{"Byte2", "PrivateMethod1", "B&yte", "", "", kNone},
    MenuRow{"Short2", "PrivateMethod1", "&Short", "", "", kNone},
    MenuRow{"Int2", "PrivateMethod1", "&Int", "", "", kNone},
    MenuRow{"Long2", "PrivateMethod1", "&Long", "", "", kNone},
    MenuRow{"Float2", "PrivateMethod1", "&Float", "", "", kNone},
    MenuRow{"Double2", "PrivateMethod1", "&Double", "", "", kNone},
    MenuRow{"Char2", "PrivateMethod1", "&Char", "", "", kNone},
    MenuRow{"PrivateMethod1Sep2", "PrivateMethod1", "", "", "", kSep},
    MenuRow{"String2", "PrivateMethod1", "S&tring", "", "", kNone},
    MenuRow{"EventHandler1", "Insert1", "&Event Handler", "", "Insert an event handler", kNone},
    MenuRow{"action1", "EventHandler1", "action", "", "", kNone},
    MenuRow{"actionPerformed1", "EventHandler1", "actionPerformed", "", "", kNone},
    MenuRow{"EventHandler1Sep1", "EventHandler1", "", "", "", kSep},
    MenuRow{"mousePressed1", "EventHandler1", "mousePressed", "", "", kNone},
    MenuRow{"mouseReleased1", "EventHandler1", "mouseReleased", "", "", kNone},
    MenuRow{"mouseEntered1", "EventHandler1", "mouseEntered", "", "", kNone},
    MenuRow{"mouseExited1", "EventHandler1", "mouseExited", "", "", kNone},
    MenuRow{"mouseClicked1", "EventHandler1", "mouseClicked", "", "", kNone},
    MenuRow{"EventHandler1Sep2", "EventHandler1", "", "", "", kSep},
    MenuRow{"keyPressed1", "EventHandler1", "keyPressed", "", "", kNone},
    MenuRow{"keyReleased1", "EventHandler1", "keyReleased", "", "", kNone},
    MenuRow{"keyTyped1", "EventHandler1", "keyTyped", "", "", kNone},
    MenuRow{"EventHandler1Sep3", "EventHandler1", "", "", "", kSep},
    MenuRow{"windowOpening1", "EventHandler1", "windowOpening", "", "", kNone},
    MenuRow{"windowClosing1", "EventHandler1", "windowClosing", "", "", kNone},
    MenuRow{"windowClosed1", "EventHandler1", "windowClosed", "", "", kNone},
    MenuRow{"windowIconified1", "EventHandler1", "windowIconified", "", "", kNone},
    MenuRow{"windowDeiconified1", "EventHandler1", "windowDeiconified", "", "", kNone},
    MenuRow{"windowActivated1", "EventHandler1", "windowActivated", "", "", kNone},
    MenuRow{"windowDeactivated1", "EventHandler1", "windowDeactivated", "", "", kNone},
    // Start-up shows the submenu and the macros whose files exist.
    MenuRow{"UserDefined1", "Insert1", "&User Defined", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro1", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro2", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro3", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro4", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro5", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro6", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro7", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro8", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro9", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Macro10", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuRow{"Insert1Sep2", "Insert1", "", "", "", kSep},
    MenuRow{"ColorCode1", "Insert1", "&Color Code...", "", "Insert a color code", kNone},
    // The next three belong to other pages; a page change shows them there.
    MenuRow{"GenerateHTMLCode1", "Insert1", "&Generate HTML Code...", "", "", kHidden},
    MenuRow{"DateTime1", "Insert1", "&Date && Time", "", "", kHidden},
    MenuRow{"BuildBuildTime1", "Insert1", "&Build && Build Time", "", "", kHidden},
    MenuRow{"FileName1", "Insert1", "File Name...", "", "", kNone},

    MenuRow{"Compile1", "", "&Compile", "", "", kNone},
    MenuRow{"Compile2", "Compile1", "&Compile", "Ctrl+F9", "Compile the Java Applet", kNone},
    MenuRow{"Run1", "Compile1", "&Run", "F9", "Compile and run Java Applet", kNone},
    // Enabled only while a compile runs, and then the one command that does.
    MenuRow{"StopCompiling1", "Compile1", "&Stop Compiling", "Esc", "Stop the running compiler",
            kMenuDisabled},
    MenuRow{"Compile1Sep1", "Compile1", "", "", "", kSep},
    MenuRow{"NextError1", "Compile1", "&Next Error", "F8", "Go to the next error or warning", kNone},
    MenuRow{"PreviousError1", "Compile1", "&Previous Error", "Shift+F8", "Go to the previous error or warning", kNone},

    MenuRow{"Tools1", "", "&Tools", "", "", kNone},
    MenuRow{"SourceSummary1", "Tools1", "&Source Summary...", "", "Get an overview of the code source", kNone},
    MenuRow{"BracketCount1", "Tools1", "&Bracket Count...", "", "Count the amount of various bracket which are used", kNone},
    MenuRow{"LineCount1", "Tools1", "&Line Count...", "", "Count source code lines", kNone},
    MenuRow{"CodeChecksum1", "Tools1", "&Code Checksum...", "", "Create a unique number for your source code", kNone},
    MenuRow{"Tools1Sep1", "Tools1", "", "", "", kSep},
    MenuRow{"JarMaker1", "Tools1", "&Jar Maker...", "", "An easy jar-archive creator", kNone},
    MenuRow{"Calculator1", "Tools1", "&Calculator...", "", "Start build-in calculator", kNone},

    MenuRow{"Options1", "", "&Options", "", "", kNone},
    MenuRow{"CompilerPath1", "Options1", "Select &Compiler...", "", "Select a different compiler", kNone},
    MenuRow{"ViewerPath1", "Options1", "Select &Viewer...", "", "Select a different viewer", kNone},
    MenuRow{"SetClassPath1", "Options1", "Set Class &Path...", "", "Select a different classpath", kNone},
    MenuRow{"Options1Sep1", "Options1", "", "", "", kSep},
    MenuRow{"MaximizeAtStartup1", "Options1", "&Maximize Bramble at Startup", "", "Maximize window when Bramble starts", kCheck},
    MenuRow{"AssociateJavaFilesWithBramble1", "Options1", "&Associate Java Files with Bramble", "", "Start Bramble when you open Java Source Code", kCheck},
    // The window menu's switch, offered here too because the window manager
    // may keep Alt+Space for its own menu.
    MenuRow{"Options1Sep2", "Options1", "", "", "", kSep},
    MenuRow{"SnapToEdge1", "Options1", "Snap To Edge", "", "Snap the window to the screen edges while it is dragged", kCheck | kMenuChecked},

    MenuRow{"Help1", "", "&Help", "", "", kNone},
    MenuRow{"Bookmarks1", "Help1", "&Bookmarks...", "F1", "Help on bookmarks", kNone},
    MenuRow{"Help1Sep1", "Help1", "", "", "", kSep},
    MenuRow{"About1", "Help1", "&About...", "", "Display author information", kNone},

    // The text pages' context menu: the same commands as the Edit menu. Its
    // shortcuts stay with the Edit menu so that no key is bound twice.
    MenuRow{"Undo2", "PopupMenu1", "&Undo", "", "", kNone},
    MenuRow{"PopupMenu1Sep1", "PopupMenu1", "", "", "", kSep},
    MenuRow{"Cut2", "PopupMenu1", "Cu&t", "", "", kNone},
    MenuRow{"Copy2", "PopupMenu1", "&Copy", "", "", kNone},
    MenuRow{"Paste2", "PopupMenu1", "&Paste", "", "", kNone},
    MenuRow{"Delete2", "PopupMenu1", "&Delete", "", "", kNone},
    MenuRow{"PopupMenu1Sep2", "PopupMenu1", "", "", "", kSep},
    MenuRow{"SelectAll2", "PopupMenu1", "Select &All", "", "", kNone},
};
// clang-format on

}  // namespace

// The span points into a constexpr array with static storage, so it stays valid for the whole run
// and the caller may keep it; the rows themselves cannot be changed through it. The order of rows
// is the order shown within each menu, since the model lists children in table order. A new row
// needs a name no other row has and a parent spelled exactly like an existing row's name, "" for
// the menu bar or "PopupMenu1" for the context menu. A misspelled parent raises no error when the
// model is built; the item is just missing from its menu's children.
std::span<const MenuRow> BuiltInMenuTable() { return kMenuTable; }

}  // namespace bramble
