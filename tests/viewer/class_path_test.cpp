// Where an applet's classes come from beyond its page: the CLASSPATH the
// editor sets, the project's folder and the person's class-path folders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_fixture.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::ReadFile;
using bramble::testing::WriteFile;

class ClassPathTest : public ViewerTest {};

// A class whose one method says where this copy of it was compiled from.
std::string Helper(const std::string& name, const std::string& origin) {
  return "public class " + name + " {\n  public static String origin() { return \"" + origin +
         "\"; }\n}\n";
}

// The page's folder holds the applet and a Shared class; CLASSPATH holds
// another Shared, a helper folder and a helper jar, between empty entries,
// and a folder that does not exist. First of all it holds a class named like
// the viewer's own entry point, which must not be the one that runs.
TEST_F(ClassPathTest, ClassPathEntriesComeAfterThePagesOwnClasses) {
  std::string page_folder = dir_ / "page";
  std::string folder_entry = dir_ / "class path folder";
  std::string jar_classes = dir_ / "jar classes";
  std::string jar_entry = dir_ / "helpers.jar";
  CompileProbe(page_folder);
  CompileJava(page_folder, {{"Shared.java", Helper("Shared", "the page's folder")}});
  CompileJava(folder_entry, {{"Shared.java", Helper("Shared", "the class path folder")},
                             {"FolderHelper.java", Helper("FolderHelper", "the class path folder")},
                             {"Main.java",
                              "package bramble.viewer;\npublic class Main {\n"
                              "  public static void main(String[] args) {\n"
                              "    System.out.println(\"not the viewer\");\n"
                              "    System.exit(9);\n  }\n}\n"}});
  CompileJava(jar_classes, {{"JarHelper.java", Helper("JarHelper", "the class path jar")}});
  std::string log = dir_ / "jar.log";
  ASSERT_EQ(RunToEnd({kJar, "cf", jar_entry, "-C", jar_classes, "."}, "", log, ChildEnvironment()),
            0)
      << ReadFile(log);
  CompileJava(page_folder, {{"UsesHelpers.java", R"(public class UsesHelpers extends Probe {
  public void init() {
    super.init();
    record("shared=" + Shared.origin());
    record("folder helper=" + FolderHelper.origin());
    record("jar helper=" + JarHelper.origin());
  }
}
)"}},
              page_folder + ":" + folder_entry + ":" + jar_entry);
  std::string record = dir_ / "record.txt";
  WriteFile(page_folder + "/Page.html",
            "<applet code=UsesHelpers width=200 height=60><param name=record value='" + record +
                "'></applet>\n");

  std::string class_path =
      "CLASSPATH=" + folder_entry + "::" + dir_ / "no such folder" + ":" + jar_entry + ":";
  std::unique_ptr<Child> viewer = StartViewer(kViewer, "Page.html", page_folder, {class_path});
  ASSERT_TRUE(WaitUntil([&] { return RecordHasCall(record, "start"); })) << viewer->Output();
  Terminate(*viewer);

  Record seen = ReadRecord(record);
  EXPECT_EQ(seen.calls, kFullLifecycle);
  EXPECT_EQ(seen.values["shared"], "the page's folder");
  EXPECT_EQ(seen.values["folder helper"], "the class path folder");
  EXPECT_EQ(seen.values["jar helper"], "the class path jar");
  std::string output = viewer->Output();
  EXPECT_EQ(output.find("not the viewer"), std::string::npos) << output;
  EXPECT_NE(output.find("CLASSPATH entry " + dir_ / "no such folder" + " was skipped"),
            std::string::npos)
      << output;
}

}  // namespace
}  // namespace bramble::viewer_testing
