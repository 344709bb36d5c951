#pragma once
// The two dialogs of the computed insertions, as plain requests the window
// answers: the colour dialog and the File Name dialog (TFileNameForm).
#include <array>
#include <string>

#include "common/text_page.hpp"

namespace bramble::insertion {

inline constexpr int kCustomColorCount = 16;
using CustomColors = std::array<Rgb, kCustomColorCount>;

// The colour dialog, opened fully: the colour it starts on and its custom
// colours, both as the previous use left them.
struct ColorResult {
  Rgb color;
  CustomColors custom_colors{};
  friend bool operator==(const ColorResult&, const ColorResult&) = default;
};
struct ColorRequest {
  using Result = ColorResult;
  Rgb color;
  CustomColors custom_colors{};
};

// "File Name": the edit's text and the Relative box as they stood when OK
// was pressed. The command expands and relates the name itself.
struct FileNameResult {
  std::string file_name;
  bool relative = false;
  friend bool operator==(const FileNameResult&, const FileNameResult&) = default;
};
// Built anew for every use: the edit starts empty and the box unticked.
struct FileNameRequest {
  using Result = FileNameResult;
  // The folder of the project's source with its final "/", or "" for a
  // project never saved; shown to the person beside the Relative box.
  std::string base_directory;
};

}  // namespace bramble::insertion
