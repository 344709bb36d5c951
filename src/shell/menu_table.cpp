// The built-in menus of the main window: every item of the menu bar and of
// the text pages' context menu, in display order. Captions are the defaults
// that the language file may replace at start-up; component names are the
// keys the language file and the command dispatcher use.
#include <array>

#include "shell/menu_model.hpp"

namespace bramble {
namespace {

constexpr uint32_t kNone = 0;
constexpr uint32_t kSep = kMenuSeparator;
constexpr uint32_t kHidden = kMenuHidden;
constexpr uint32_t kCheck = kMenuCheckable;
// The Logbook wraps from the start, but the item only makes sense on that page.
constexpr uint32_t kWordWrap = kMenuCheckable | kMenuChecked | kMenuDisabled;

// clang-format off
constexpr std::array kMenuTable = {
    // name, parent, caption, shortcut, hint, flags
    MenuItemSpec{"File1", "", "&File", "", "", kNone},
    MenuItemSpec{"New1", "File1", "&New...", "Ctrl+N", "Create a new project", kNone},
    MenuItemSpec{"Open1", "File1", "&Open...", "Ctrl+O", "Open an existing project", kNone},
    MenuItemSpec{"Reopen1", "File1", "&Reopen", "", "Reopen a recently used project", kNone},
    // Start-up gives each entry that holds a path its caption and shows it.
    MenuItemSpec{"RecentFile1", "Reopen1", "", "", "", kHidden},
    MenuItemSpec{"RecentFile2", "Reopen1", "", "", "", kHidden},
    MenuItemSpec{"RecentFile3", "Reopen1", "", "", "", kHidden},
    MenuItemSpec{"RecentFile4", "Reopen1", "", "", "", kHidden},
    MenuItemSpec{"RecentFile5", "Reopen1", "", "", "", kHidden},
    MenuItemSpec{"Restore1", "File1", "Restore", "", "Restore timed backup", kNone},
    MenuItemSpec{"Save1", "File1", "&Save", "Ctrl+S", "Save the project", kNone},
    MenuItemSpec{"SaveAs1", "File1", "Save &As...", "", "Save the project with a new name", kNone},
    MenuItemSpec{"File1Sep1", "File1", "", "", "", kSep},
    MenuItemSpec{"Import1", "File1", "&Import", "", "Import a separate part of the project", kNone},
    MenuItemSpec{"SourceCode1", "Import1", "&Source Code...", "", "Import source code", kNone},
    MenuItemSpec{"ErrorMessages1", "Import1", "&Error Messages...", "", "Import error messages", kNone},
    MenuItemSpec{"HyperTextMarkup1", "Import1", "&HyperText Markup...", "", "Import hypertext markup", kNone},
    MenuItemSpec{"Logbook1", "Import1", "&Logbook...", "", "Import logbook", kNone},
    MenuItemSpec{"ProjectSettings1", "Import1", "&Project Settings...", "", "Import project settings", kNone},
    MenuItemSpec{"Export1", "File1", "&Export", "", "Export a separate part of the project", kNone},
    MenuItemSpec{"SourceCode2", "Export1", "&Source Code...", "", "Export source code", kNone},
    MenuItemSpec{"ErrorMessages2", "Export1", "&Error Messages...", "", "Export error messages", kNone},
    MenuItemSpec{"HyperTextMarkup2", "Export1", "&HyperText Markup...", "", "Export hypertext markup", kNone},
    MenuItemSpec{"Logbook2", "Export1", "&Logbook...", "", "Export logbook", kNone},
    MenuItemSpec{"ProjectSettings2", "Export1", "&Project Settings...", "", "Export project settings", kNone},
    MenuItemSpec{"File1Sep2", "File1", "", "", "", kSep},
    MenuItemSpec{"PrinterSetup1", "File1", "Printer Se&tup...", "", "Change the printer and printing options", kNone},
    MenuItemSpec{"Print1", "File1", "&Print...", "Ctrl+P", "Print the active tab", kNone},
    MenuItemSpec{"File1Sep3", "File1", "", "", "", kSep},
    MenuItemSpec{"Exit1", "File1", "E&xit", "", "Exit Bramble", kNone},

    MenuItemSpec{"Edit1", "", "&Edit", "", "", kNone},
    MenuItemSpec{"Undo1", "Edit1", "&Undo", "Ctrl+Z", "", kNone},
    MenuItemSpec{"Edit1Sep1", "Edit1", "", "", "", kSep},
    MenuItemSpec{"Cut1", "Edit1", "Cu&t", "Ctrl+X", "", kNone},
    MenuItemSpec{"Copy1", "Edit1", "&Copy", "Ctrl+C", "", kNone},
    MenuItemSpec{"Paste1", "Edit1", "&Paste", "Ctrl+V", "", kNone},
    MenuItemSpec{"Delete1", "Edit1", "&Delete", "Ctrl+Del", "", kNone},
    MenuItemSpec{"Edit1Sep2", "Edit1", "", "", "", kSep},
    MenuItemSpec{"Change1", "Edit1", "Ch&ange Case", "", "", kNone},
    MenuItemSpec{"Upper1", "Change1", "&UPPER", "", "Convert to uppercase", kNone},
    MenuItemSpec{"Lower1", "Change1", "&lower", "", "Convert to lowercase", kNone},
    MenuItemSpec{"Proper1", "Change1", "&Proper", "", "Convert to propercase", kNone},
    MenuItemSpec{"Invert1", "Change1", "&iNVERT", "", "Invert case", kNone},
    MenuItemSpec{"Style1", "Change1", "&STyLe", "", "Convert case to internet style", kNone},
    MenuItemSpec{"Edit1Sep3", "Edit1", "", "", "", kSep},
    MenuItemSpec{"SelectAll1", "Edit1", "Select &All", "Ctrl+A", "", kNone},
    MenuItemSpec{"Edit1Sep4", "Edit1", "", "", "", kSep},
    MenuItemSpec{"WordWrap1", "Edit1", "&Word Wrap", "", "", kWordWrap},

    MenuItemSpec{"Search1", "", "&Search", "", "", kNone},
    MenuItemSpec{"Find1", "Search1", "&Find...", "Ctrl+F", "", kNone},
    MenuItemSpec{"FindNext1", "Search1", "Find &Next", "F3", "", kNone},
    MenuItemSpec{"FindandReplace1", "Search1", "Find and &Replace...", "Ctrl+R", "", kNone},
    MenuItemSpec{"Search1Sep1", "Search1", "", "", "", kSep},
    MenuItemSpec{"GotoLineNumber1", "Search1", "&Go to Line Number...", "Ctrl+L", "", kNone},
    MenuItemSpec{"Search1Sep2", "Search1", "", "", "", kSep},
    MenuItemSpec{"GotoNextMethod1", "Search1", "Go to Next Method", "Ctrl+W", "", kNone},
    MenuItemSpec{"GotoPreviousMethod1", "Search1", "Go to Previous Method", "Ctrl+Q", "", kNone},
    MenuItemSpec{"Search1Sep3", "Search1", "", "", "", kSep},
    MenuItemSpec{"MatchBracket1", "Search1", "&Match Bracket", "Ctrl+M", "", kNone},

    MenuItemSpec{"Insert1", "", "&Insert", "", "", kNone},
    MenuItemSpec{"Header1", "Insert1", "&Header", "", "Insert an information header", kNone},
    MenuItemSpec{"SeparatorLine1", "Insert1", "&Separator Line", "Ctrl+Ins", "Insert a separator line", kNone},
    MenuItemSpec{"Insert1Sep1", "Insert1", "", "", "", kSep},
    MenuItemSpec{"ImportLibrary1", "Insert1", "&Import Library", "", "Insert an java library import line", kNone},
    MenuItemSpec{"javaapplet1", "ImportLibrary1", "java.&applet.*", "", "", kNone},
    MenuItemSpec{"javaawt1", "ImportLibrary1", "java.a&wt.*", "", "", kNone},
    MenuItemSpec{"javaawtevent1", "ImportLibrary1", "java.awt.&event.*", "", "", kNone},
    MenuItemSpec{"javaawtprint1", "ImportLibrary1", "java.awt.&print.*", "", "", kNone},
    MenuItemSpec{"javaio1", "ImportLibrary1", "java.&io.*", "", "", kNone},
    MenuItemSpec{"javautil1", "ImportLibrary1", "java.&util.*", "", "", kNone},
    MenuItemSpec{"javautildate1", "ImportLibrary1", "java.util.&date.*", "", "", kNone},
    MenuItemSpec{"javanet1", "ImportLibrary1", "java.&net.*", "", "", kNone},
    MenuItemSpec{"javamath1", "ImportLibrary1", "java.&math.*", "", "", kNone},
    MenuItemSpec{"AppletTemplate1", "Insert1", "Applet Template", "", "Insert an applet template", kNone},
    MenuItemSpec{"PublicMethod1", "Insert1", "&Public Method", "", "Insert a public method", kNone},
    MenuItemSpec{"Void1", "PublicMethod1", "&Void", "", "", kNone},
    MenuItemSpec{"PublicMethod1Sep1", "PublicMethod1", "", "", "", kSep},
    MenuItemSpec{"Boolean1", "PublicMethod1", "&Boolean", "", "", kNone},
    MenuItemSpec{"Byte1", "PublicMethod1", "B&yte", "", "", kNone},
    MenuItemSpec{"Short1", "PublicMethod1", "&Short", "", "", kNone},
    MenuItemSpec{"Int1", "PublicMethod1", "&Int", "", "", kNone},
    MenuItemSpec{"Long1", "PublicMethod1", "&Long", "", "", kNone},
    MenuItemSpec{"Float1", "PublicMethod1", "&Float", "", "", kNone},
    MenuItemSpec{"Double1", "PublicMethod1", "&Double", "", "", kNone},
    MenuItemSpec{"Char1", "PublicMethod1", "&Char", "", "", kNone},
    MenuItemSpec{"PublicMethod1Sep2", "PublicMethod1", "", "", "", kSep},
    MenuItemSpec{"String1", "PublicMethod1", "S&tring", "", "", kNone},
    MenuItemSpec{"PrivateMethod1", "Insert1", "P&rivate Method", "", "Insert a private method", kNone},
    MenuItemSpec{"Void2", "PrivateMethod1", "&Void", "", "", kNone},
    MenuItemSpec{"PrivateMethod1Sep1", "PrivateMethod1", "", "", "", kSep},
    MenuItemSpec{"Boolean2", "PrivateMethod1", "&Boolean", "", "", kNone},
    MenuItemSpec{"Byte2", "PrivateMethod1", "B&yte", "", "", kNone},
    MenuItemSpec{"Short2", "PrivateMethod1", "&Short", "", "", kNone},
    MenuItemSpec{"Int2", "PrivateMethod1", "&Int", "", "", kNone},
    MenuItemSpec{"Long2", "PrivateMethod1", "&Long", "", "", kNone},
    MenuItemSpec{"Float2", "PrivateMethod1", "&Float", "", "", kNone},
    MenuItemSpec{"Double2", "PrivateMethod1", "&Double", "", "", kNone},
    MenuItemSpec{"Char2", "PrivateMethod1", "&Char", "", "", kNone},
    MenuItemSpec{"PrivateMethod1Sep2", "PrivateMethod1", "", "", "", kSep},
    MenuItemSpec{"String2", "PrivateMethod1", "S&tring", "", "", kNone},
    MenuItemSpec{"EventHandler1", "Insert1", "&Event Handler", "", "Insert an event handler", kNone},
    MenuItemSpec{"action1", "EventHandler1", "action", "", "", kNone},
    MenuItemSpec{"actionPerformed1", "EventHandler1", "actionPerformed", "", "", kNone},
    MenuItemSpec{"EventHandler1Sep1", "EventHandler1", "", "", "", kSep},
    MenuItemSpec{"mousePressed1", "EventHandler1", "mousePressed", "", "", kNone},
    MenuItemSpec{"mouseReleased1", "EventHandler1", "mouseReleased", "", "", kNone},
    MenuItemSpec{"mouseEntered1", "EventHandler1", "mouseEntered", "", "", kNone},
    MenuItemSpec{"mouseExited1", "EventHandler1", "mouseExited", "", "", kNone},
    MenuItemSpec{"mouseClicked1", "EventHandler1", "mouseClicked", "", "", kNone},
    MenuItemSpec{"EventHandler1Sep2", "EventHandler1", "", "", "", kSep},
    MenuItemSpec{"keyPressed1", "EventHandler1", "keyPressed", "", "", kNone},
    MenuItemSpec{"keyReleased1", "EventHandler1", "keyReleased", "", "", kNone},
    MenuItemSpec{"keyTyped1", "EventHandler1", "keyTyped", "", "", kNone},
    MenuItemSpec{"EventHandler1Sep3", "EventHandler1", "", "", "", kSep},
    MenuItemSpec{"windowOpening1", "EventHandler1", "windowOpening", "", "", kNone},
    MenuItemSpec{"windowClosing1", "EventHandler1", "windowClosing", "", "", kNone},
    MenuItemSpec{"windowClosed1", "EventHandler1", "windowClosed", "", "", kNone},
    MenuItemSpec{"windowIconified1", "EventHandler1", "windowIconified", "", "", kNone},
    MenuItemSpec{"windowDeiconified1", "EventHandler1", "windowDeiconified", "", "", kNone},
    MenuItemSpec{"windowActivated1", "EventHandler1", "windowActivated", "", "", kNone},
    MenuItemSpec{"windowDeactivated1", "EventHandler1", "windowDeactivated", "", "", kNone},
    // Start-up shows the submenu and the macros whose files exist.
    MenuItemSpec{"UserDefined1", "Insert1", "&User Defined", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro1", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro2", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro3", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro4", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro5", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro6", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro7", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro8", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro9", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Macro10", "UserDefined1", "Macro", "", "Insert an user defined macro", kHidden},
    MenuItemSpec{"Insert1Sep2", "Insert1", "", "", "", kSep},
    MenuItemSpec{"ColorCode1", "Insert1", "&Color Code...", "", "Insert a color code", kNone},
    // The next three belong to other pages; a page change shows them there.
    MenuItemSpec{"GenerateHTMLCode1", "Insert1", "&Generate HTML Code...", "", "", kHidden},
    MenuItemSpec{"DateTime1", "Insert1", "&Date && Time", "", "", kHidden},
    MenuItemSpec{"BuildBuildTime1", "Insert1", "&Build && Build Time", "", "", kHidden},
    MenuItemSpec{"FileName1", "Insert1", "File Name...", "", "", kNone},

    MenuItemSpec{"Compile1", "", "&Compile", "", "", kNone},
    MenuItemSpec{"Compile2", "Compile1", "&Compile", "Ctrl+F9", "Compile the Java Applet", kNone},
    MenuItemSpec{"Run1", "Compile1", "&Run", "F9", "Compile and run Java Applet", kNone},

    MenuItemSpec{"Tools1", "", "&Tools", "", "", kNone},
    MenuItemSpec{"SourceSummary1", "Tools1", "&Source Summary...", "", "Get an overview of the code source", kNone},
    MenuItemSpec{"BracketCount1", "Tools1", "&Bracket Count...", "", "Count the amount of various bracket which are used", kNone},
    MenuItemSpec{"LineCount1", "Tools1", "&Line Count...", "", "Count source code lines", kNone},
    MenuItemSpec{"CodeChecksum1", "Tools1", "&Code Checksum...", "", "Create a unique number for your source code", kNone},
    MenuItemSpec{"Tools1Sep1", "Tools1", "", "", "", kSep},
    MenuItemSpec{"JarMaker1", "Tools1", "&Jar Maker...", "", "An easy jar-archive creator", kNone},
    MenuItemSpec{"Calculator1", "Tools1", "&Calculator...", "", "Start build-in calculator", kNone},

    MenuItemSpec{"Options1", "", "&Options", "", "", kNone},
    MenuItemSpec{"CompilerPath1", "Options1", "Select &Compiler...", "", "Select a different compiler", kNone},
    MenuItemSpec{"ViewerPath1", "Options1", "Select &Viewer...", "", "Select a different viewer", kNone},
    MenuItemSpec{"SetClassPath1", "Options1", "Set Class &Path...", "", "Select a different classpath", kNone},
    MenuItemSpec{"Options1Sep1", "Options1", "", "", "", kSep},
    MenuItemSpec{"MaximizeAtStartup1", "Options1", "&Maximize Bramble at Startup", "", "Maximize window when Bramble starts", kCheck},
    MenuItemSpec{"AssociateJavaFilesWithBramble1", "Options1", "&Associate Java Files with Bramble", "", "Start Bramble when you open Java Source Code", kCheck},

    MenuItemSpec{"Help1", "", "&Help", "", "", kNone},
    MenuItemSpec{"Bookmarks1", "Help1", "&Bookmarks...", "F1", "Help on bookmarks", kNone},
    MenuItemSpec{"Help1Sep1", "Help1", "", "", "", kSep},
    MenuItemSpec{"About1", "Help1", "&About...", "", "Display author information", kNone},

    // The text pages' context menu: the same commands as the Edit menu. Its
    // shortcuts stay with the Edit menu so that no key is bound twice.
    MenuItemSpec{"Undo2", "PopupMenu1", "&Undo", "", "", kNone},
    MenuItemSpec{"PopupMenu1Sep1", "PopupMenu1", "", "", "", kSep},
    MenuItemSpec{"Cut2", "PopupMenu1", "Cu&t", "", "", kNone},
    MenuItemSpec{"Copy2", "PopupMenu1", "&Copy", "", "", kNone},
    MenuItemSpec{"Paste2", "PopupMenu1", "&Paste", "", "", kNone},
    MenuItemSpec{"Delete2", "PopupMenu1", "&Delete", "", "", kNone},
    MenuItemSpec{"PopupMenu1Sep2", "PopupMenu1", "", "", "", kSep},
    MenuItemSpec{"SelectAll2", "PopupMenu1", "Select &All", "", "", kNone},
};
// clang-format on

}  // namespace

std::span<const MenuItemSpec> BuiltInMenuTable() { return kMenuTable; }

}  // namespace bramble
