#pragma once
// The fixed Java texts of the Insert menu, one row per menu item: the
// header and separator, the imports, the applet skeleton, the method
// skeletons and the event-handler skeletons. Each row holds its lines as
// they are inserted (leading blanks and text), and whether a name is asked
// for first; a line may carry that name between two fixed texts.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bramble::insertion {

// Which name a snippet asks for before it is inserted.
enum class NamePrompt { kNone, kAppletName, kMethodName };

struct SnippetLine {
  constexpr SnippetLine(int blanks, std::string_view text) : blanks(blanks), before(text) {}
  constexpr SnippetLine(int blanks, std::string_view before, bool has_name,
                        std::string_view after = {})
      : blanks(blanks), before(before), has_name(has_name), after(after) {}

  int blanks = 0;           // blanks (code 32) in front of the text
  std::string_view before;  // the text, or its part before the name
  bool has_name = false;    // the entered name follows `before`
  std::string_view after;   // the text behind the name
};

struct Snippet {
  std::string_view item;  // the menu item's component name: "Header1"
  NamePrompt prompt = NamePrompt::kNone;
  std::vector<SnippetLine> lines;
  bool repaint = false;  // the page is repainted after the block
};

// Every snippet of the Insert menu, in menu order.
std::span<const Snippet> SnippetTable();

// The lines of snippet with name in place of the name, in insertion order.
std::vector<std::string> SnippetLines(const Snippet& snippet, std::string_view name);

// The texts of a name prompt.
struct NamePromptText {
  std::string_view caption;
  std::string_view prompt;
};
NamePromptText PromptText(NamePrompt prompt);
// The method prompt's pre-filled name; the applet prompt offers the
// project's file name without folder and extension.
inline constexpr std::string_view kDefaultMethodName = "newMethod";

}  // namespace bramble::insertion
