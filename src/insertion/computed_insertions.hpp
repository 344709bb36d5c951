#pragma once
// The insertions whose text is made at the click: a Java colour
// constructor and a file name for the Source Code page, the date and time
// and the build figures for the Logbook. Each replaces the page's
// selection, adding no line break.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"
#include "common/project_state.hpp"
#include "insertion/insertion_forms.hpp"

namespace bramble::insertion {

// The project's Build (successful compiles) and BuildTime (minutes).
struct BuildFigures {
  int32_t build = 0;
  int32_t build_time = 0;
};

// "new Color(255, 128, 0)".
std::string ColorCodeText(Rgb color);
// "05 Mar 2001  14:07": day, the locale's abbreviated month name (LC_TIME;
// English in the C locale), four-digit year, two blanks, 24-hour time.
std::string DateTimeText(const std::tm& local);
// "12 (345 minutes)".
std::string BuildText(const BuildFigures& figures);
// What OK of the File Name dialog chooses: the typed name made absolute
// against current_folder with "." and ".." folded, then, when relative is
// ticked, made relative to base_directory. An empty name stays empty.
std::string ChosenFileName(const FileNameResult& entered, std::string_view base_directory,
                           std::string_view current_folder);

class ComputedInsertions {
 public:
  using BuildSource = std::function<BuildFigures()>;
  using Clock = std::function<std::time_t()>;

  // build_figures reads the open project's counters; clock gives the time
  // Date & Time inserts.
  ComputedInsertions(
      PageAccess& pages, ProjectState& project, FormPorts& ports, BuildSource build_figures,
      Clock clock = [] { return std::time(nullptr); })
      : pages_(pages),
        project_(project),
        ports_(ports),
        build_figures_(std::move(build_figures)),
        clock_(std::move(clock)) {}

  CommandRows Commands();

  void ColorCode1Click();
  void DateTime1Click();
  void BuildBuildTime1Click();
  void FileName1Click();

  // What the colour dialog will start with: the last choice and the
  // custom colours, kept until the editor ends.
  const ColorRequest& ColorDialogState() const { return color_state_; }

 private:
  PageAccess& pages_;
  ProjectState& project_;
  FormPorts& ports_;
  BuildSource build_figures_;
  Clock clock_;
  // The dialog starts on black with sixteen white custom colours.
  ColorRequest color_state_{Rgb{0, 0, 0}, [] {
                              CustomColors white;
                              white.fill(Rgb{255, 255, 255});
                              return white;
                            }()};
};

}  // namespace bramble::insertion
