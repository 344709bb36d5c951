#pragma once
// The Tools menu's source commands: Source Summary, Bracket Count, Line
// Count and Code Checksum. Each reads the Source Code page, whichever page
// is active, and changes no text.
#include <cstdint>
#include <vector>

#include "common/commands.hpp"
#include "common/form_services.hpp"
#include "tools/source_scans.hpp"

namespace bramble::tools {

// TSummaryForm, "Source Summary": the line picked with "Go to". OK and the
// close box hand back nothing (no jump).
struct SummaryResult {
  int32_t chosen_line = -1;
  friend bool operator==(const SummaryResult&, const SummaryResult&) = default;
};
struct SummaryRequest {
  using Result = SummaryResult;
  std::vector<SummaryEntry> entries;
};

class SourceTools {
 public:
  explicit SourceTools(FormServices& form) : form_(form) {}

  CommandRows Commands();

  void SourceSummary1Click();
  void BracketCount1Click();
  void LineCount1Click();
  void CodeChecksum1Click();

 private:
  FormServices& form_;
};

}  // namespace bramble::tools
