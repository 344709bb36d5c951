// The module list on its own, with small modules that write what happens
// to them into one log: the order every step runs in, the lookups by type,
// closing and long steps, and the order the modules go in.
#include "shell/module_list.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bramble::shell {
namespace {

using Log = std::vector<std::string>;

// A module with a command, a step of every kind and a long step.
template <int kId>
class Probe {
 public:
  // The log is held by reference and the destructor still writes "gone" to it, so it has to
  // outlive the module. The tests therefore declare the log before the list.
  explicit Probe(Log& log) : log_(log) { Say("built"); }
  ~Probe() { Say("gone"); }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  // The row binds this very object, so a click lands in the log under the module's own number.
  // kItems has three names, so kId must be 0, 1 or 2.
  CommandRows Commands() { return {Row(kItems[kId], this, &Probe::Click)}; }
  void Click() { Say("click"); }
  void Step(const char* what) { Say(what); }
  // Writes the page's index, not its name: PageId::kHtml appears in the expected log as "page 2".
  void Page(PageId page) { Say("page " + std::to_string(PageIndex(page))); }
  void Show(const std::vector<std::string>& args) { Say("show " + std::to_string(args.size())); }
  bool Close() {
    Say("close");
    return closes;
  }
  void Stop() {
    Say("stop");
    running = false;
  }

  // The answer Close gives; a test sets it to false to make this module refuse.
  bool closes = true;
  // Read by the Busy condition in AllSteps and cleared by Stop, so a stopped module no longer
  // counts as busy.
  bool running = false;

 private:
  static constexpr const char* kItems[] = {"First1", "Second1", "Third1"};
  void Say(const std::string& what) { log_.push_back(std::to_string(kId) + " " + what); }
  Log& log_;
};

// Two of them with every step, the third built on the first.
class Built : public Probe<2> {
 public:
  // The reference points into another module, which must therefore be destroyed after this one.
  Built(Log& log, Probe<0>& base) : Probe<2>(log), base(base) {}
  Probe<0>& base;
};

// Built is not passed through here, so it logs nothing for pages, showing or closing.
template <typename Module>
void AllSteps(ModuleList::Entry<Module>&& entry) {
  entry.On(Step::kInitialize, [](Module& m) { m.Step("initialize"); })
      .On(Step::kLoad, [](Module& m) { m.Step("load"); })
      .On(PageStep::kShown, &Module::Page)
      .OnShow(&Module::Show)
      .OnClose(&Module::Close)
      .Busy([](Module& m) { return m.running; }, &Module::Stop);
}

// Runs the step at once on the caller's stack, so the log is complete when Show or Close returns.
const ModuleList::Runner kDirectly = [](const std::function<void()>& step) { step(); };

TEST(ModuleListTest, EveryKindOfStepRunsInTheListsOrder) {
  Log log;
  {
    ModuleList list;
    AllSteps(list.Add<Probe<0>>(log));
    AllSteps(list.Add<Probe<1>>(log));
    list.Add<Built>(log, list.Get<Probe<0>>()).NotifyAtStart(ViewPart{"probe.part"});
    // Compares addresses: Built must refer to the module in the list, not to a copy.
    ASSERT_EQ(&list.Get<Built>().base, &list.Get<Probe<0>>());

    list.Run(Step::kInitialize);
    list.Run(Step::kLoad);
    list.Run(PageStep::kShown, PageId::kHtml);
    list.Show({"a", "b"}, kDirectly);
    for (const CommandRow& row : list.Commands()) row.run(row.argument);
    EXPECT_TRUE(list.Close(kDirectly));
    EXPECT_EQ(list.StartParts(), std::vector<ViewPart>{ViewPart{"probe.part"}});
    // Marks the end of the explicit calls; whatever follows it in the log comes from the list's
    // destructor.
    log.push_back("end");
  }
  // Each step reaches module 0 before module 1, but destruction runs backwards, so Built goes
  // before the module it refers to.
  EXPECT_EQ(log, (Log{"0 built",  "1 built", "2 built",  "0 initialize", "1 initialize",
                      "0 load",   "1 load",  "0 page 2", "1 page 2",     "0 show 2",
                      "1 show 2", "0 click", "1 click",  "2 click",      "0 close",
                      "1 close",  "end",     "2 gone",   "1 gone",       "0 gone"}));
}

TEST(ModuleListTest, ALookupFindsOnlyAModuleBuiltBeforeAndEachTypeIsBuiltOnce) {
  Log log;
  ModuleList list;
  EXPECT_THROW(list.Get<Probe<0>>(), std::logic_error);
  list.Add<Probe<0>>(log);
  EXPECT_THROW(list.Add<Probe<0>>(log), std::logic_error);
  EXPECT_THROW(list.Get<Probe<1>>(), std::logic_error);
  EXPECT_EQ(list.Commands().size(), 1u) << "the refused second module adds no command";
  EXPECT_EQ(log, Log{"0 built"}) << "and is refused before it is built";
}

TEST(ModuleListTest, AStepThatKeepsTheWindowOpenEndsTheClosingAndALongStepIsStopped) {
  Log log;
  ModuleList list;
  AllSteps(list.Add<Probe<0>>(log));
  AllSteps(list.Add<Probe<1>>(log));
  // Drops the two "built" lines, so the next comparison sees only what closing writes.
  log.clear();
  list.Get<Probe<0>>().closes = false;
  EXPECT_FALSE(list.Close(kDirectly));
  EXPECT_EQ(log, Log{"0 close"}) << "the steps after a no are not asked";

  EXPECT_FALSE(list.Busy());
  // Set by hand, in place of a real long step, on the second module only.
  list.Get<Probe<1>>().running = true;
  EXPECT_TRUE(list.Busy());
  log.clear();
  list.StopBusy();
  EXPECT_EQ(log, Log{"1 stop"}) << "only the step that runs is stopped";
  EXPECT_FALSE(list.Busy());
}

}  // namespace
}  // namespace bramble::shell
