/*
 * Turns a click into one piece of text and puts it over a page's selection: the Source Code page
 * for the colour constructor and the file name, the Logbook for the date and the build figures.
 * Free functions make the text from plain values, and the click methods fetch those values from
 * the dialogs, the clock or the build counters. A cancelled dialog returns before the page or the
 * kept colour state is touched.
 */
#include "insertion/computed_insertions.hpp"

#include <cstdio>

#include "common/paths.hpp"
#include "insertion/relative_path.hpp"

namespace bramble::insertion {
namespace {

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

std::string ColorCodeText(Rgb color) {
  return "new Color(" + std::to_string(color.red) + ", " + std::to_string(color.green) + ", " +
         std::to_string(color.blue) + ")";
}

std::string DateTimeText(const std::tm& local) {
  // The month name is the locale's own; the numbers have fixed widths
  // whatever the locale's date order.
  char month[64] = "";
  std::strftime(month, sizeof month, "%b", &local);
  char year[16];
  // tm_year counts from 1900, so 101 is written as 2001.
  std::snprintf(year, sizeof year, "%04d", local.tm_year + 1900);
  return TwoDigits(local.tm_mday) + " " + month + " " + year + "  " + TwoDigits(local.tm_hour) +
         ":" + TwoDigits(local.tm_min);
}

std::string BuildText(const BuildFigures& figures) {
  return std::to_string(figures.build) + " (" + std::to_string(figures.build_time) + " minutes)";
}

std::string ChosenFileName(const FileNameResult& entered, std::string_view base_directory,
                           std::string_view current_folder) {
  // An empty name is not expanded against the folder; FileName1Click still hands the empty text to
  // ReplaceSelection.
  if (entered.file_name.empty()) return "";
  // With current_folder "/home/a/src", "../img/b.png" becomes "/home/a/img/b.png"; relative to the
  // base "/home/a/src/" it is "../img/b.png" again.
  const std::string full = ExpandFileName(entered.file_name, current_folder);
  return entered.relative ? MakeRelativePath(base_directory, full) : full;
}

CommandRows ComputedInsertions::Commands() {
  return {
      Row("ColorCode1", this, &ComputedInsertions::ColorCode1Click),
      Row("DateTime1", this, &ComputedInsertions::DateTime1Click),
      Row("BuildBuildTime1", this, &ComputedInsertions::BuildBuildTime1Click),
      Row("FileName1", this, &ComputedInsertions::FileName1Click),
  };
}

void ComputedInsertions::ColorCode1Click() {
  const std::optional<ColorResult> chosen = ports_.CommandForms().Show(color_state_);
  if (!chosen) return;
  // Both parts are kept, since the next click opens the dialog from color_state_.
  color_state_.color = chosen->color;
  color_state_.custom_colors = chosen->custom_colors;
  pages_.Page(PageId::kSource).ReplaceSelection(ColorCodeText(chosen->color));
}

void ComputedInsertions::DateTime1Click() {
  const std::time_t now = clock_();
  std::tm local{};
  localtime_r(&now, &local);
  pages_.Page(PageId::kLogbook).ReplaceSelection(DateTimeText(local));
}

void ComputedInsertions::BuildBuildTime1Click() {
  pages_.Page(PageId::kLogbook).ReplaceSelection(BuildText(build_figures_()));
}

void ComputedInsertions::FileName1Click() {
  // Kept in a local because its base_directory is used again after the dialog: the folder the
  // person was shown is the one the name is related to.
  FileNameRequest request{ExtractFilePath(project_.ProjectPath())};
  const std::optional<FileNameResult> entered = ports_.CommandForms().Show(request);
  if (!entered) return;
  pages_.Page(PageId::kSource)
      .ReplaceSelection(
          ChosenFileName(*entered, request.base_directory, ports_.Host().CurrentFolder()));
}

}  // namespace bramble::insertion
