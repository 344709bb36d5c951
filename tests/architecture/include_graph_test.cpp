// The layer rules of src/, checked on the include lines themselves: CMake
// keeps Qt away from the logic libraries, but only this check keeps one
// subsystem from reaching into another's private headers, or common from
// growing a dependency upward. It also keeps the main form's roles apart:
// a subsystem includes the header of each role it names and of no other,
// and no header of common gathers several roles into one again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.hpp"

namespace bramble {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// One folder under src/ and what its files may include.
struct LayerRule {
  std::string_view layer;
  // Folders whose every header this layer may include.
  std::vector<std::string_view> reaches;
  // Folders of which only the headers a subsystem exports on purpose
  // ("*_api.hpp") may be included.
  std::vector<std::string_view> reaches_api;
  bool may_include_qt = false;
};

// The editor's subsystems and the two tools' logic: siblings of one another.
const std::vector<std::string_view> kSubsystems = {
    "project", "editor",   "insertion", "toolchain", "search",     "scanner",     "tools",
    "backup",  "transfer", "desktop",   "i18n",      "configtool", "trailertool",
};

const std::vector<LayerRule> kLayerRules = {
    {"common", {"common"}, {}},
    {"project", {"common", "project"}, kSubsystems},
    {"editor", {"common", "editor"}, kSubsystems},
    {"insertion", {"common", "insertion"}, kSubsystems},
    {"toolchain", {"common", "toolchain"}, kSubsystems},
    {"search", {"common", "search"}, kSubsystems},
    {"scanner", {"common", "scanner"}, kSubsystems},
    {"tools", {"common", "tools"}, kSubsystems},
    {"backup", {"common", "backup"}, kSubsystems},
    {"transfer", {"common", "transfer"}, kSubsystems},
    {"desktop", {"common", "desktop"}, kSubsystems},
    {"i18n", {"common", "i18n"}, kSubsystems},
    {"configtool", {"common", "configtool"}, kSubsystems},
    {"trailertool", {"common", "trailertool"}, kSubsystems},
    // The editor's composition root joins the editor's subsystems, not the two tools.
    {"shell",
     {"common", "project", "editor", "insertion", "toolchain", "search", "scanner", "tools",
      "backup", "transfer", "desktop", "i18n", "shell"},
     {}},
    {"ui",
     {"common", "project", "editor", "insertion", "toolchain", "search", "scanner", "tools",
      "backup", "transfer", "desktop", "i18n", "configtool", "trailertool", "shell", "ui"},
     {},
     true},
};

// The roles of the main form (common/), each in a header of its own.
struct RoleHeader {
  std::string_view header;  // relative to src/
  std::string_view role;
};
const std::vector<RoleHeader> kRoleHeaders = {
    {"common/page_access.hpp", "PageAccess"},
    {"common/project_state.hpp", "ProjectState"},
    {"common/status_feedback.hpp", "StatusFeedback"},
    {"common/form_ports.hpp", "FormPorts"},
    {"common/menu_commands.hpp", "MenuCommands"},
    {"common/toolbar_commands.hpp", "ToolbarCommands"},
};

bool Contains(const std::vector<std::string_view>& folders, std::string_view folder) {
  return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The first folder of a path relative to src/ ("" for a file directly in src/).
std::string LayerOf(const fs::path& relative) {
  auto it = relative.begin();
  return std::next(it) == relative.end() ? std::string() : it->string();
}

// The file's text without its comments and its include lines: what the
// code itself names.
std::string CodeOf(const std::string& text) {
  std::string code;
  bool in_block = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::string kept;
    for (size_t i = 0; i < line.size(); ++i) {
      if (in_block) {
        if (line.compare(i, 2, "*/") == 0) {
          in_block = false;
          ++i;
        }
      } else if (line.compare(i, 2, "/*") == 0) {
        in_block = true;
        ++i;
      } else if (line.compare(i, 2, "//") == 0) {
        break;
      } else {
        kept += line[i];
      }
    }
    static const std::regex kIncludeLine(R"re(^\s*#\s*include)re");
    if (!std::regex_search(kept, kIncludeLine)) code += kept + "\n";
  }
  return code;
}

bool Names(const std::string& code, std::string_view identifier) {
  const std::regex word("\\b" + std::string(identifier) + "\\b");
  return std::regex_search(code, word);
}

struct ScanResult {
  std::vector<std::string> files;       // relative to the scanned root
  std::vector<std::string> violations;  // one line each
};

// Resolves a quoted include the way the compiler does: beside the including
// file first, then from src/. Returns the path relative to src/, or "" when
// no file of that name exists under src/.
std::string ResolveInclude(const fs::path& root, const fs::path& file, const std::string& name) {
  for (const fs::path& base : {file.parent_path(), root}) {
    const fs::path candidate = (base / name).lexically_normal();
    if (!fs::is_regular_file(candidate)) continue;
    const fs::path relative = candidate.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return "";
    return relative.generic_string();
  }
  return "";
}

// A subsystem file that includes a role's header names the role in its
// code, and a subsystem header that names a role includes its header
// itself (not through another module's header); a header of common
// includes at most one role's header.
void CheckRoles(const std::string& file, const std::string& layer, const std::string& text,
                const std::set<std::string>& included, std::vector<std::string>& violations) {
  if (layer == "common") {
    int roles = 0;
    for (const RoleHeader& role : kRoleHeaders) roles += included.count(std::string(role.header));
    if (roles > 1) {
      violations.push_back(file + ": gathers " + std::to_string(roles) +
                           " roles of the main form; each controller takes the roles it uses, "
                           "one header each");
    }
    return;
  }
  if (!Contains(kSubsystems, layer)) return;
  const std::string code = CodeOf(text);
  const bool header = EndsWith(file, ".hpp");
  for (const RoleHeader& role : kRoleHeaders) {
    const bool includes = included.count(std::string(role.header)) != 0;
    const bool names = Names(code, role.role);
    if (includes && !names) {
      violations.push_back(file + ": includes \"" + std::string(role.header) + "\" but names no " +
                           std::string(role.role));
    } else if (header && names && !includes) {
      violations.push_back(file + ": names " + std::string(role.role) + " without including \"" +
                           std::string(role.header) + "\"");
    }
  }
}

ScanResult CheckIncludeGraph(const fs::path& root_folder, const std::vector<LayerRule>& rules) {
  // Without its final "/" the root's parts line up with those of the files below it.
  fs::path root = root_folder.lexically_normal();
  if (!root.has_filename()) root = root.parent_path();
  static const std::regex kInclude(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
  std::map<std::string_view, const LayerRule*> by_layer;
  for (const LayerRule& rule : rules) by_layer[rule.layer] = &rule;

  ScanResult result;
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (entry.is_regular_file() && (path.extension() == ".hpp" || path.extension() == ".cpp")) {
      paths.push_back(path);
    }
  }
  std::sort(paths.begin(), paths.end());

  std::set<std::string> unknown_layers;
  for (const fs::path& path : paths) {
    const std::string file = path.lexically_relative(root).generic_string();
    result.files.push_back(file);
    const std::string layer = LayerOf(path.lexically_relative(root));
    const auto rule_it = by_layer.find(layer);
    if (rule_it == by_layer.end()) {
      if (unknown_layers.insert(layer).second) {
        result.violations.push_back(
            file + ": folder src/" + layer +
            " has no row in the layer table; add its row to state which layers it may reach");
      }
      continue;
    }
    const LayerRule& rule = *rule_it->second;

    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::istringstream lines(text);
    std::set<std::string> included;
    std::string line;
    while (std::getline(lines, line)) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string name = match[2];
      if (match[1] == "<") {
        const bool is_qt = name.starts_with("Q");
        if (is_qt && !rule.may_include_qt) {
          result.violations.push_back(file + ": includes <" + name + "> (layer " + layer +
                                      " may not reach Qt)");
        }
        continue;
      }
      const std::string target = ResolveInclude(root, path, name);
      if (target.empty()) {
        result.violations.push_back(file + ": includes \"" + name +
                                    "\", which names no file under src/");
        continue;
      }
      included.insert(target);
      const std::string target_layer = LayerOf(fs::path(target));
      const bool allowed =
          Contains(rule.reaches, target_layer) ||
          (Contains(rule.reaches_api, target_layer) && EndsWith(target, "_api.hpp"));
      if (!allowed) {
        result.violations.push_back(file + ": includes \"" + name + "\" (layer " + layer +
                                    " may not reach " + target_layer + ")");
      }
    }
    CheckRoles(file, layer, text, included, result.violations);
  }
  return result;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(IncludeGraph, EverySourceFileKeepsToItsLayer) {
  const ScanResult result = CheckIncludeGraph(BRAMBLE_SOURCE_DIR, kLayerRules);
  // A wrong source path would scan nothing and pass; a file every build has proves the scan.
  ASSERT_TRUE(std::find(result.files.begin(), result.files.end(), "common/paths.hpp") !=
              result.files.end())
      << "no sources found under " << BRAMBLE_SOURCE_DIR;
  EXPECT_TRUE(result.violations.empty()) << Joined(result.violations);
}

TEST(IncludeGraph, TheCheckerCatchesEachKindOfViolation) {
  TempDir src;
  const std::map<std::string, std::string> kTree = {
      {"common/base.hpp", "#pragma once\n#include <string>\n"},
      // common reaching upward.
      {"common/bad.cpp", "#include \"common/base.hpp\"\n#include \"project/model.hpp\"\n"},
      {"project/model.hpp", "#pragma once\n#include \"common/base.hpp\"\n"},
      // A sibling's exported header is fine, its private one is not; a header beside the file
      // resolves from the file's own folder.
      {"project/model.cpp",
       "#include \"model.hpp\"\n#include \"editor/caret_api.hpp\"\n"
       "  #  include \"editor/caret.hpp\"\n"},
      {"editor/caret_api.hpp", "#pragma once\n"},
      {"editor/caret.hpp", "#pragma once\n#include <QString>\n"},
      // The editor's shell may not reach the stamp tool.
      {"shell/root.cpp",
       "#include \"project/model.hpp\"\n#include \"editor/caret.hpp\"\n"
       "#include \"trailertool/stamp.hpp\"\n"},
      {"trailertool/stamp.hpp", "#pragma once\n#include <Qsci/qsciscintilla.h>\n"},
      // A stale include after a move.
      {"insertion/macros.cpp", "#include \"insertion/moved_away.hpp\"\n"},
      // ui may include everything, Qt too.
      {"ui/window.cpp",
       "#include <QWidget>\n#include <Qsci/qsciscintilla.h>\n#include \"shell/root.cpp\"\n"
       "#include \"trailertool/stamp.hpp\"\n#include \"editor/caret.hpp\"\n"},
      // A folder the table does not know, reported once however many files it has.
      {"newthing/a.cpp", "#include \"common/base.hpp\"\n"},
      {"newthing/b.cpp", "#include \"common/base.hpp\"\n"},
      // Commented-out includes are no includes.
      {"tools/calc.cpp", "// #include \"shell/root.cpp\"\n/* #include <QString> */\n"},
      // Roles of the form, and a header of common that gathers two of them again.
      {"common/page_access.hpp", "#pragma once\nclass PageAccess {};\n"},
      {"common/status_feedback.hpp", "#pragma once\nclass StatusFeedback {};\n"},
      {"common/menu_commands.hpp", "#pragma once\nclass MenuCommands {};\n"},
      {"common/whole_form.hpp",
       "#pragma once\n#include \"common/page_access.hpp\"\n#include "
       "\"common/status_feedback.hpp\"\n"},
      // A controller that names a role only in a comment does not use it.
      {"editor/status.hpp",
       "#pragma once\n#include \"common/page_access.hpp\"\n#include "
       "\"common/status_feedback.hpp\"\n"
       "// Tells the StatusFeedback nothing.\nclass Status { PageAccess& pages_; };\n"},
      // A header that names a role must include it itself; its source may lean on the header.
      {"editor/panel.hpp",
       "#pragma once\n#include \"editor/status.hpp\"\nclass Panel { PageAccess& pages_; };\n"},
      {"editor/panel.cpp", "#include \"editor/panel.hpp\"\nvoid Show(PageAccess& pages);\n"},
      // A longer name is not the role.
      {"tools/menus.cpp", "#include \"common/menu_commands.hpp\"\nclass MenuCommandsTable {};\n"},
      // The composition root includes what it implements.
      {"shell/form.cpp", "#include \"common/whole_form.hpp\"\nclass Form : PageAccess {};\n"},
  };
  for (const auto& [file, text] : kTree) {
    fs::create_directories(fs::path(src / file).parent_path());
    testing::WriteFile(src / file, text);
  }

  const ScanResult result = CheckIncludeGraph(src.Path(), kLayerRules);

  std::vector<std::string> violations = result.violations;
  std::sort(violations.begin(), violations.end());
  const std::vector<std::string> kExpected = {
      "common/bad.cpp: includes \"project/model.hpp\" (layer common may not reach project)",
      "common/whole_form.hpp: gathers 2 roles of the main form; each controller takes the roles "
      "it uses, one header each",
      "editor/caret.hpp: includes <QString> (layer editor may not reach Qt)",
      "editor/panel.hpp: names PageAccess without including \"common/page_access.hpp\"",
      "editor/status.hpp: includes \"common/status_feedback.hpp\" but names no StatusFeedback",
      "insertion/macros.cpp: includes \"insertion/moved_away.hpp\", which names no file under "
      "src/",
      "newthing/a.cpp: folder src/newthing has no row in the layer table; add its row to state "
      "which layers it may reach",
      "project/model.cpp: includes \"editor/caret.hpp\" (layer project may not reach editor)",
      "shell/root.cpp: includes \"trailertool/stamp.hpp\" (layer shell may not reach "
      "trailertool)",
      "tools/menus.cpp: includes \"common/menu_commands.hpp\" but names no MenuCommands",
      "trailertool/stamp.hpp: includes <Qsci/qsciscintilla.h> (layer trailertool may not reach "
      "Qt)",
  };
  EXPECT_EQ(violations, kExpected) << Joined(result.violations);
  EXPECT_EQ(result.files.size(), kTree.size());
}

}  // namespace
}  // namespace bramble
