#include "shell/self_check.hpp"

#include <string_view>

#include "common/trailer.hpp"

namespace bramble::shell {
namespace {

// Why the check failed, one row per outcome, so the warning also tells a
// person (or whoever supports them) what was found.
struct CheckReason {
  TrailerCheck check;
  std::string_view reason;
};
constexpr CheckReason kReasons[] = {
    {TrailerCheck::kUnreadable, "its program file cannot be read"},
    {TrailerCheck::kMissing, "its program file carries no integrity stamp"},
    {TrailerCheck::kWrongSize, "its program file is not the size its integrity stamp gives"},
    {TrailerCheck::kWrongChecksum, "its program file no longer matches its integrity stamp"},
};

}  // namespace

std::optional<std::string> SelfCheckWarning(const std::string& executable) {
  const TrailerCheck check = CheckFileTrailer(executable);
  if (check == TrailerCheck::kIntact) return std::nullopt;
  std::string_view reason = "its program file failed the integrity check";
  for (const CheckReason& row : kReasons) {
    if (row.check == check) reason = row.reason;
  }
  return "Bramble may be damaged or infected by a virus: " + std::string(reason) +
         ".\nPlease install Bramble anew.";
}

}  // namespace bramble::shell
