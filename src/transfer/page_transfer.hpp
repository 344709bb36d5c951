#pragma once
// Import and Export: one page of the project to or from a file of the
// person's choice. Neither changes the project's path or its own files.
#include <array>
#include <string>
#include <string_view>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"
#include "common/project_state.hpp"
#include "project/settings_api.hpp"

namespace bramble::transfer {

// The filter list of both dialogs; its entries count from 1.
inline constexpr const char* kTransferFilter =
    "All files (*.*)|*.*|Java source code (*.java;*.j)|*.java;*.j|"
    "Error messages file (*.err)|*.err|HTML file (*.html;*.htm)|*.html;*.htm|"
    "Logbook file (*.log;*.txt)|*.log;*.txt|Project settings file (*.jps)|*.jps";

// One item of the two submenus: what it moves and the filter it preselects.
struct TransferRow {
  std::string_view import_item;
  std::string_view export_item;
  int filter_index;  // 1-based entry of kTransferFilter
  PageId page;       // kSettings: the project settings
};
inline constexpr std::array<TransferRow, 5> kTransferRows = {{
    {"SourceCode1", "SourceCode2", 2, PageId::kSource},
    {"ErrorMessages1", "ErrorMessages2", 3, PageId::kErrors},
    {"HyperTextMarkup1", "HyperTextMarkup2", 4, PageId::kHtml},
    {"Logbook1", "Logbook2", 5, PageId::kLogbook},
    {"ProjectSettings1", "ProjectSettings2", 6, PageId::kSettings},
}};

class PageTransfer {
 public:
  PageTransfer(PageAccess& pages, ProjectState& project, FormPorts& ports,
               project::SettingsAccess settings)
      : pages_(pages), project_(project), ports_(ports), settings_(settings) {}

  CommandRows Commands();

  // row: the index into kTransferRows.
  void ImportClick(int row);
  void ExportClick(int row);

  // The dialogs' presets: the file each chose last ("" before the first).
  const std::string& LastImport() const { return last_import_; }
  const std::string& LastExport() const { return last_export_; }

 private:
  PageAccess& pages_;
  ProjectState& project_;
  FormPorts& ports_;
  project::SettingsAccess settings_;
  std::string last_import_;
  std::string last_export_;
};

}  // namespace bramble::transfer
