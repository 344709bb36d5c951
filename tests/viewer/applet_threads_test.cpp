// Each applet's life on a thread of its own: the Applet menu's commands and
// the ways a session ends call init, start, stop and destroy in the order
// they always did, every call on the applet's own daemon thread and never on
// the event thread, so an applet may wait for that thread as Swing applets
// do. A stop or destroy that hangs delays the end by a bounded time only.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_fixture.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::WriteFile;

class AppletThreadsTest : public ViewerTest {};

// Every call the probe recorded ran on one thread: the applet's own daemon
// thread, named for it, not the event thread.
void ExpectOneAppletThread(const Record& record) {
  auto found = record.history.find("thread");
  ASSERT_NE(found, record.history.end()) << "no thread recorded";
  const std::vector<std::string>& threads = found->second;
  const std::string& first = threads.front();
  EXPECT_EQ(first.rfind("applet Probe #", 0), 0u) << first;
  EXPECT_NE(first.find(" daemon"), std::string::npos) << first;
  EXPECT_EQ(first.find("event thread"), std::string::npos) << first;
  for (const std::string& thread : threads) EXPECT_EQ(thread, first);
}

// The probe chooses the menu items itself, after the start or stop that
// precedes each, through the item's own action as a click would send it.
TEST_F(AppletThreadsTest, MenuCommandsAndEndingsKeepTheOrderOnTheAppletsOwnThread) {
  struct Case {
    std::string name;
    std::string params;  // PARAM tags beyond the record
    bool terminate;      // ended by SIGTERM once started; else it ends by itself
    int exit_status;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {"every menu command",
       "<param name=menu value='Stop,Start,Restart,-,Reload,-,Quit'>",
       false,
       0,
       {"init", "start", "stop", "start", "stop", "destroy", "init", "start", "stop", "destroy",
        "init", "start", "stop", "destroy"}},
      {"close", "<param name=menu value=Close>", false, 0, kFullLifecycle},
      {"quit while stop hangs", "<param name=menu value=Quit><param name=hang value=stop>", false,
       0, Calls{"init", "start", "stop"}},
      {"close while destroy hangs", "<param name=menu value=Close><param name=hang value=destroy>",
       false, 0, kFullLifecycle},
      {"SIGTERM while destroy hangs", "<param name=hang value=destroy>", true, 128 + SIGTERM,
       kFullLifecycle},
  };
  CompileProbe(dir_.Path());
  std::vector<ProbeRun> runs;
  for (const Case& test_case : cases) {
    runs.push_back(StartProbePage(test_case.name, test_case.params));
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    if (!cases[i].terminate) continue;
    ExpectStarted(runs[i]);
    runs[i].viewer->Signal(SIGTERM);
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ProbeRun& run = runs[i];
    // Longer than the viewer's own wait for a hanging applet, and no more.
    std::optional<int> status = run.viewer->WaitForExit(kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "still running\n" << run.viewer->Output();
    EXPECT_EQ(*status, cases[i].exit_status) << run.viewer->Output();
    Record record = ReadRecord(run.record);
    EXPECT_EQ(record.calls, cases[i].calls);
    EXPECT_EQ(record.values.count("missing menu item"), 0u);
    ExpectOneAppletThread(record);
  }

  // Restart keeps the instance and its class loader; Reload makes both anew.
  std::vector<std::string> instances = ReadRecord(runs[0].record).history["instance"];
  ASSERT_EQ(instances.size(), 3u);
  EXPECT_EQ(instances[0], instances[1]);
  auto loader_of = [](const std::string& instance) {
    return instance.substr(instance.find(" loader "));
  };
  EXPECT_NE(loader_of(instances[2]), loader_of(instances[1]));
  EXPECT_NE(instances[2].substr(0, instances[2].find(' ')),
            instances[1].substr(0, instances[1].find(' ')));
}

// The Swing tutorial's way: init builds the GUI with invokeAndWait, which
// throws when init runs on the event thread. Beside it an applet whose init
// waits for its window: the window shows after a short wait all the same,
// while the first one's window waited for its init to return.
TEST_F(AppletThreadsTest, SwingAppletBuildsItsGuiInInitAndWindowsShowAfterInit) {
  CompileProbe(dir_.Path());
  std::string swing = dir_ / "swing.txt";
  std::string slow = dir_ / "slow.txt";
  WriteFile(dir_ / "Page.html", Fill(R"(
<applet code=Probe width=200 height=60 name=swing>
  <param name=record value=@SWING@><param name=swing value='Hello from Swing'>
</applet>
<applet code=Probe width=200 height=60 name=slow>
  <param name=record value=@SLOW@><param name=await value=window>
</applet>
)",
                                     {{"@SWING@", swing}, {"@SLOW@", slow}}));
  std::unique_ptr<Child> viewer = StartViewer(kViewer, "Page.html", dir_.Path());
  ASSERT_TRUE(WaitUntil([&] {
    return RecordHasCall(swing, "start") && RecordHasCall(slow, "start");
  })) << viewer->Output();
  Terminate(*viewer);

  Record swing_record = ReadRecord(swing);
  EXPECT_EQ(swing_record.calls, kFullLifecycle);
  EXPECT_EQ(swing_record.values["swing label"], "Hello from Swing");
  EXPECT_EQ(swing_record.values["showing in init"], "false");
  EXPECT_EQ(swing_record.values["showing in start"], "true");
  Record slow_record = ReadRecord(slow);
  EXPECT_EQ(slow_record.calls, kFullLifecycle);
  EXPECT_EQ(slow_record.values["shown during init"], "true");
  EXPECT_EQ(slow_record.values["showing in start"], "true");
  for (const Record* record : {&swing_record, &slow_record}) ExpectOneAppletThread(*record);
  EXPECT_NE(swing_record.values["thread"], slow_record.values["thread"]);
  std::string output = viewer->Output();
  EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
  EXPECT_EQ(output.find("invokeAndWait"), std::string::npos) << output;
}

}  // namespace
}  // namespace bramble::viewer_testing
