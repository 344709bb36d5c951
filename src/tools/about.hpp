#pragma once
// Help > About: the About box's texts and its fold-out panel of free system
// resources, measured on Linux, and the command that shows the box.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/commands.hpp"
#include "common/form_ports.hpp"

namespace bramble::tools {

// The three bars of the resources panel, by the kind number
// FreeResourcePercent takes.
enum class ResourceKind : int { kSystem = 0, kGdi = 1, kUser = 2 };
constexpr int kResourceKindCount = 3;

// ---- the figures ----
// The share of limit that used leaves free, in whole percent (rounded,
// within 0 .. 100); nullopt when limit is not positive or used is negative.
std::optional<int> FreeShare(int64_t used, int64_t limit);
// Free memory from the text of /proc/meminfo: MemAvailable (else MemFree)
// of MemTotal.
std::optional<int> FreeMemoryPercent(std::string_view meminfo);
// Free process slots from the text of /proc/loadavg (its fourth field,
// "running/existing" scheduling entities) against the lower of the
// kernel's two limits, threads-max and pid_max; a limit of 0 is unknown.
std::optional<int> FreeProcessSlotPercent(std::string_view loadavg, int64_t threads_max,
                                          int64_t pid_max);

// The live figures of this system; nullopt where one cannot be had.
std::optional<int> ReadFreeMemoryPercent();
// The descriptors this process may still open: its soft RLIMIT_NOFILE
// against the entries of /proc/self/fd.
std::optional<int> ReadFreeDescriptorPercent();
std::optional<int> ReadFreeProcessSlotPercent();

// The free share of one kind of resource in percent: 0 system (free
// memory), 1 graphics (free file descriptors), 2 user (free process
// slots). 100 for a kind whose figure cannot be had, and for any other
// kind number.
int FreeResourcePercent(int kind);

// ---- the box ----
struct AboutLink {
  const char* text;  // what the link label shows
  const char* url;   // what it opens with the desktop's handler
};

struct AboutTexts {
  const char* caption;
  const char* title;
  std::string version;  // "Version " and the build's version number
  const char* notice;
  AboutLink website;
  AboutLink email;
  AboutLink powered;                  // the picture beside the title
  std::array<const char*, 3> thanks;  // top to bottom
  std::array<const char*, kResourceKindCount> resource_labels;
};
const AboutTexts& AboutBoxTexts();

// The client area: 329 x 265 folded; unfolding moves the window up by 56
// pixels and makes it 377 high, so it stays centred where it was.
inline constexpr int kAboutWidth = 329;
inline constexpr int kAboutFoldedHeight = 265;
inline constexpr int kAboutUnfoldedHeight = 377;
inline constexpr int kAboutUnfoldShift = 56;

using ResourceSource = std::function<int(int kind)>;

// One showing of the About box: it starts folded with every bar at 75, and
// unfolds once, for good.
class AboutBox {
 public:
  explicit AboutBox(ResourceSource source = FreeResourcePercent) : source_(std::move(source)) {}

  static constexpr int kInitialBar = 75;

  bool Unfolded() const { return unfolded_; }
  int Bar(ResourceKind kind) const { return bars_[static_cast<size_t>(kind)]; }
  // Either corner button: reads the three figures and unfolds the panel.
  // The panel cannot be folded again, so a second click changes nothing.
  void DownProSpeedButtonClick();

 private:
  ResourceSource source_;
  std::array<int, kResourceKindCount> bars_{kInitialBar, kInitialBar, kInitialBar};
  bool unfolded_ = false;
};

struct AboutResult {};
// The box to show, alive for the showing.
struct AboutRequest {
  using Result = AboutResult;
  AboutBox* box;
};

class About {
 public:
  explicit About(FormPorts& ports, ResourceSource source = FreeResourcePercent)
      : ports_(ports), source_(std::move(source)) {}

  CommandRows Commands();
  // Shows a new About box modally, folded, and frees it when it closes.
  void About1Click();

 private:
  FormPorts& ports_;
  ResourceSource source_;
};

}  // namespace bramble::tools
