// The viewer resolves CODEBASE and ARCHIVE values in one pass of its own
// instead of the runtime's, which took time growing with the square of the
// number of "./" and "../" in them. Its answer must be the runtime's own, to
// the last field, for every reference: so a small Java program compiled against
// the viewer's jar holds both against each other on hand-picked references
// (the runtime's quirks among them) and on thousands made at random from the
// pieces that matter, on each JDK the viewer runs on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "viewer_harness.hpp"

namespace bramble::viewer_testing {
namespace {

using bramble::testing::ReadFile;
using bramble::testing::TempDir;

// Prints each reference on which the two differ, then
// "cases N differ D own O": how many references, how many differed, and how many
// the viewer resolved by its own path rather than handing them on.
const char kCheckSource[] = R"(package bramble.viewer;

import java.net.MalformedURLException;
import java.net.URL;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;

public class RelativeUrlCheck {
  static final String[] CONTEXTS = {
    "file:/tmp/pages/Page.html", "file:///tmp/pages/Page.html", "file:/", "file:/Page.html",
    "file:/a/../b/./c/Page.html", "file:/../up/Page.html", "file:Page.html",
    "file://server/share/Page.html", "http://example.org/a/b/Page.html",
    "http://someone@example.org:8080/a/", "https://example.org", "http://[::1]:80/a/b",
    "jar:file:/x.jar!/a/Page.html", "file:/tmp/pages/classes/",
  };
  // What a reference is made of: names, the dot segments, empty segments, what
  // starts a protocol, a query or a fragment ("#"), and blanks.
  static final String[] PIECES = {
    "a", "lib", ".", "..", "", "...", "..x", "x..", "c:d", "?", "#", "url:", "file:", "FILE:",
    "http:", "my classes", " ", "%2e%2e", "\\", "?q=1", "#top", ":", "/", "//",
  };
  static final String[] REFERENCES = {
    "classes/", "../lib/", "../../../../x/", "a/../../x/", "./x/", "x/./y/", "x//../y/",
    "/../x/", "..", "x/..", ".", "file:../x/", "file:/a/../b/", "http://h/a/../b/",
    "a/..b/../c/", "%2e%2e/x/", "../../../x/", "../../../../../x/", "url:a/b/", "a/b?x/../y",
    "a/../b#c/../d", "?only", "#only", "", " a/ ", "..//x/", "a/../..//x/", "probe.jar",
    "../jars/probe.jar", "a/b/..", "a/b/.", "lib/./../x.jar",
  };

  public static void main(String[] args) throws Exception {
    List<String> references = new ArrayList<>(List.of(REFERENCES));
    references.add("../".repeat(3000) + "x/");
    references.add("a/../".repeat(3000) + "x/");
    references.add("a/./../".repeat(1000) + "../".repeat(1000));
    Random random = new Random(Long.parseLong(args[0]));
    for (int i = 0; i < Integer.parseInt(args[1]); i++) {
      StringBuilder reference = new StringBuilder();
      for (int n = random.nextInt(9); n > 0; n--) {
        reference.append(PIECES[random.nextInt(PIECES.length)]);
        if (random.nextInt(3) > 0) reference.append('/');
      }
      references.add(reference.toString());
    }
    int cases = 0, differ = 0, own = 0;
    for (String context : CONTEXTS) {
      URL base = new URL(context);
      for (String reference : references) {
        cases++;
        String runtime = fields(base, reference, false);
        String viewer = fields(base, reference, true);
        if (!runtime.equals(viewer)) {
          if (differ++ < 20) {
            System.out.println("context " + context + " reference [" + reference + "]\n  runtime "
                + runtime + "\n  viewer  " + viewer);
          }
        }
        try {
          if (RelativeUrl.resolvedPath(base, reference) != null) own++;
        } catch (MalformedURLException e) {
          // Counted with the runtime's own answer above.
        }
      }
    }
    System.out.println("cases " + cases + " differ " + differ + " own " + own);
  }

  // Every field of the URL, or the exception it could not be made with.
  static String fields(URL base, String reference, boolean viewer) {
    try {
      URL url = viewer ? RelativeUrl.resolve(base, reference) : new URL(base, reference);
      return url + " | " + url.getProtocol() + " | " + url.getAuthority() + " | "
          + url.getUserInfo() + " | " + url.getHost() + " | " + url.getPort() + " | "
          + url.getPath() + " | " + url.getQuery() + " | " + url.getRef() + " | " + url.getFile();
    } catch (Exception e) {
      return e.getClass().getName() + ": " + e.getMessage();
    }
  }
}
)";

TEST(RelativeUrlTest, ResolvesEverySpecAsTheRuntimeDoes) {
  TempDir dir;
  const std::string viewer_jar = kViewer + ".jar";
  std::filesystem::create_directories(dir / "check");
  bramble::testing::WriteFile(dir / "RelativeUrlCheck.java", kCheckSource);
  std::string log = dir / "javac.log";
  ASSERT_EQ(
      RunToEnd({kJavac, "-d", dir / "check", "-cp", viewer_jar, dir / "RelativeUrlCheck.java"}, "",
               log, ChildEnvironment()),
      0)
      << ReadFile(log);
  std::vector<std::string> javas = {"/usr/bin/java"};
  if (std::filesystem::exists(kTemurin25 + "/bin/java")) javas.push_back(kTemurin25 + "/bin/java");
  for (const std::string& java : javas) {
    SCOPED_TRACE(java);
    log = dir / "check.log";
    ASSERT_EQ(RunToEnd({java, "-cp", dir / "check" + ":" + viewer_jar,
                        "bramble.viewer.RelativeUrlCheck", "20240601", "5000"},
                       "", log, ChildEnvironment()),
              0)
        << ReadFile(log);
    std::string output = ReadFile(log);
    int cases = 0, differ = -1, own = 0;
    const char* last = output.c_str() + output.rfind("cases ");
    ASSERT_EQ(std::sscanf(last, "cases %d differ %d own %d", &cases, &differ, &own), 3) << output;
    EXPECT_EQ(differ, 0) << output;
    // The viewer's own path must have answered often, or the comparison proves little.
    EXPECT_GT(own, cases / 5) << output;
  }
}

}  // namespace
}  // namespace bramble::viewer_testing
