#include "transfer/page_transfer.hpp"

#include "common/errors.hpp"

namespace bramble::transfer {
namespace {

FileDialogRequest TransferDialog(const char* title, const TransferRow& row,
                                 const std::string& preset) {
  FileDialogRequest request;
  request.title = title;
  request.filter = kTransferFilter;
  request.initial_path = preset;
  request.filter_index = row.filter_index;
  return request;
}

}  // namespace

CommandRows PageTransfer::Commands() {
  CommandRows rows;
  for (size_t i = 0; i < kTransferRows.size(); ++i) {
    const int row = static_cast<int>(i);
    rows.push_back(Row(kTransferRows[i].import_item, this, &PageTransfer::ImportClick, row));
    rows.push_back(Row(kTransferRows[i].export_item, this, &PageTransfer::ExportClick, row));
  }
  return rows;
}

void PageTransfer::ImportClick(int index) {
  const TransferRow& row = kTransferRows.at(static_cast<size_t>(index));
  const auto chosen = ports_.Boxes().OpenFile(TransferDialog("Import", row, last_import_));
  if (!chosen) return;
  last_import_ = *chosen;
  if (row.page == PageId::kSettings) {
    // Also sets the bookmarks and the Source Code caret; a changed value
    // marks the project modified through its own change handling.
    if (!settings_.ReadProjectSettings(*chosen)) throw CannotOpenFile(*chosen);
  } else {
    // The project's loading rules: regular files only, every line break
    // style read, the page's text a change of the project.
    if (!project_.LoadProjectPage(row.page, *chosen)) throw CannotOpenFile(*chosen);
    if (row.page == PageId::kSource) project_.SourceTextLoaded();
  }
  pages_.PageControlChange(row.page);
}

void PageTransfer::ExportClick(int index) {
  const TransferRow& row = kTransferRows.at(static_cast<size_t>(index));
  const auto chosen = ports_.Boxes().SaveFile(TransferDialog("Export", row, last_export_));
  if (!chosen) return;
  last_export_ = *chosen;
  if (project_.IsWriteProtected(*chosen)) return;
  if (row.page == PageId::kSettings) {
    settings_.WriteProjectSettings(*chosen);
  } else {
    // Written as a save writes the page: the line breaks its file had,
    // all-or-nothing.
    project_.WriteProjectPage(row.page, *chosen, Unencodable::kAskToConvert);
  }
}

}  // namespace bramble::transfer
