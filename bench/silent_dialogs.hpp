/*
 * Returns from each box call at once, with a refusal or an empty answer where one is asked for, so
 * a timed command never blocks on a box; only errors leave a trace.
 */
#pragma once
// Dialog answers for the benchmarks, which never expect a box.
#include <cstdio>
#include <optional>
#include <string>

#include "common/dialogs.hpp"

namespace bench {

// Answers every box without a person: the benchmarks never expect one.
class SilentDialogs : public bramble::Dialogs {
 public:
  // Written to stderr, which keeps it apart from the results the benchmark library prints on
  // stdout by default.
  void ErrorBox(const std::string& text) override {
    std::fprintf(stderr, "error: %s\n", text.c_str());
  }
  // Leaves no trace, so a loop that ends at the stop box needs an override that records the call,
  // as CountingDialogs does.
  void Stop(const std::string&) override {}
  bool Warning(const std::string&) override { return false; }
  bramble::ConfirmAnswer Confirm(const std::string&, const std::string&,
                                 const std::string&) override {
    return bramble::ConfirmAnswer::kNo;
  }
  void Info(const std::string&) override {}
  std::optional<std::string> InputQuery(const std::string&, const std::string&,
                                        const std::string&) override {
    return std::nullopt;
  }
  // The braces make an empty optional, meaning no choice, not an optional holding an empty path.
  std::optional<std::string> OpenFile(const bramble::FileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFile(const bramble::FileDialogRequest&) override { return {}; }
  std::optional<std::string> SelectFolder(const std::string&, const std::string&,
                                          const std::string&) override {
    return {};
  }
};
}  // namespace bench
