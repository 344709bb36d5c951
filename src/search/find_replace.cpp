#include "search/find_replace.hpp"

#include <memory>

#include "search/replace_all.hpp"

namespace bramble::search {
namespace {

// A long scan lets the window repaint this often, measured on the clock
// rather than by the amount scanned, so a fast scan is not slowed by it.
constexpr int64_t kPumpMilliseconds = 20;

// The busy cursor for the length of a step, whatever way the step ends.
class BusyCursor {
 public:
  explicit BusyCursor(Platform& host) : host_(host) { host_.ShowBusy(true); }
  ~BusyCursor() { host_.ShowBusy(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Platform& host_;
};

}  // namespace

std::string NotFoundText(const std::string& find_text) { return "Can't find '" + find_text + "'!"; }

CommandRows FindReplace::Commands() {
  return {
      Row("Find1", this, &FindReplace::Find1Click),
      Row("FindNext1", this, &FindReplace::FindNext1Click),
      Row("FindandReplace1", this, &FindReplace::FindandReplace1Click),
  };
}

void FindReplace::Find1Click() {
  find_shown_ = true;
  feedback_.Notify(view::kFindDialog);
}

void FindReplace::FindNext1Click() { FindDialogFind(FindSender::kFindDialog); }

void FindReplace::FindandReplace1Click() {
  replace_shown_ = true;
  feedback_.Notify(view::kReplaceDialog);
}

void FindReplace::FindDialogClosed() {
  if (!find_shown_) return;
  find_shown_ = false;
  feedback_.Notify(view::kFindDialog);
}

void FindReplace::ReplaceDialogClosed() {
  if (!replace_shown_) return;
  replace_shown_ = false;
  feedback_.Notify(view::kReplaceDialog);
}

std::optional<PageId> FindReplace::TargetPage(FindSender sender) const {
  const PageId page = pages_.ActivePage();
  // The find dialog searches every text page, the read-only Error Messages
  // too; the replace dialog only the pages a person may change.
  const bool acts = sender == FindSender::kFindDialog ? IsTextPage(page) : IsEditable(page);
  return acts ? std::optional<PageId>(page) : std::nullopt;
}

ScanPump FindReplace::Pump() {
  Platform& host = ports_.Host();
  auto last = std::make_shared<int64_t>(host.TickMilliseconds());
  return [&host, last] {
    const int64_t now = host.TickMilliseconds();
    if (now - *last < kPumpMilliseconds) return;
    host.ProcessMessages();
    *last = host.TickMilliseconds();
  };
}

void FindReplace::FindDialogFind(FindSender sender) {
  const auto target = TargetPage(sender);
  if (!target) return;
  const bool from_find = sender == FindSender::kFindDialog;
  const std::string& text = from_find ? find_.find_text : replace_.find_text;
  FindOptions options = find_.options;
  if (!from_find) options = {true, replace_.match_case, replace_.whole_word};

  TextPage& page = pages_.Page(*target);
  const ScanPump pump = Pump();
  if (!FindInPage(page, text, options, pump)) {
    ports_.Boxes().Stop(NotFoundText(text));
    return;
  }
  page.ScrollCaretIntoView();
  if (*target == PageId::kSource) {
    feedback_.CaretMoved();
  } else {
    feedback_.UpdateCaretPanel();
  }
}

void FindReplace::ReplaceDialogReplace(ReplaceButton button) {
  const auto target = TargetPage(FindSender::kReplaceDialog);
  if (!target) return;
  TextPage& page = pages_.Page(*target);
  if (button == ReplaceButton::kReplace) {
    // The selection is replaced whatever it holds; it need not be a match.
    if (page.SelLength() > 0) page.ReplaceSelection(replace_.replace_text);
    FindDialogFind(FindSender::kReplaceDialog);
    return;
  }
  // Replace All shows no box, also when nothing was replaced.
  const BusyCursor busy(ports_.Host());
  const ScanPump pump = Pump();
  ReplaceAllInPage(page, replace_.find_text, replace_.replace_text,
                   {true, replace_.match_case, replace_.whole_word}, pump);
}

}  // namespace bramble::search
