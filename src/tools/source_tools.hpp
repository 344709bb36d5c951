#pragma once
// The Tools menu's source commands: Source Summary, Bracket Count, Line
// Count and Code Checksum. Each reads the Source Code page, whichever page
// is active, and changes no text.
#include <cstdint>
#include <vector>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"
#include "common/status_feedback.hpp"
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
  SourceTools(PageAccess& pages, StatusFeedback& feedback, FormPorts& ports)
      : pages_(pages), feedback_(feedback), ports_(ports) {}

  CommandRows Commands();

  void SourceSummary1Click();
  void BracketCount1Click();
  void LineCount1Click();
  void CodeChecksum1Click();

 private:
  PageAccess& pages_;
  StatusFeedback& feedback_;
  FormPorts& ports_;
};

}  // namespace bramble::tools
