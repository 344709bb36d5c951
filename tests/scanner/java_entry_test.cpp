// What Run reads of a source before it starts anything: its package, and
// whether it is an applet or a program, against sources that spell these
// every legal way and look-alikes that must not count.
#include <gtest/gtest.h>

#include <string>

#include "scanner/java_entry_api.hpp"

namespace bramble::scanner {
namespace {

// One member declaration and whether it makes its class a program. The name serves only to label a
// failure.
struct MainCase {
  const char* name;
  const char* source;
  bool main;
};

// A class around each member; "\r\n" as the pages hold it in some cases.
const MainCase kMainCases[] = {
    {"the usual spelling", "public static void main(String[] args) {}", true},
    {"C-style array", "public static void main(String args[]) {}", true},
    {"varargs", "public static void main(String... a) {}", true},
    {"static first", "static public void main(String[] a) {}", true},
    {"final parameter and method", "public final static void main(final String[] a) {}", true},
    {"qualified String", "public static void main(java.lang.String[] a) {}", true},
    {"annotations with arguments",
     "@SuppressWarnings({\"unchecked\", \"x\"}) @Deprecated(since = \"9\")\r\n"
     "public static void main(@Deprecated String[] a) throws Exception {}",
     true},
    {"comments between the words",
     "public /* not */ static // nor\r\n void main ( String /* [] */ [ ] args ) {}", true},
    {"after a method whose body has a brace in a string and a char",
     "void f() { String s = \"}\"; char c = '}'; char q = '\\''; }\r\n"
     "public static void main(String[] a) {}",
     true},
    {"after a text block holding quotes and braces",
     "String t = \"\"\"\r\n  \"}\" \\\"\"\" ok\r\n  \"\"\";\r\npublic static void main(String[] a) "
     "{}",
     true},
    {"in a block comment", "/* public static void main(String[] a) {} */", false},
    {"in a line comment", "// public static void main(String[] a) {}\r\n", false},
    {"in a string", "String s = \"public static void main(String[] a) {}\";", false},
    {"in a string with an escaped quote",
     "String s = \"\\\" public static void main(String[] a) { \\\"\";", false},
    {"not static", "public void main(String[] args) {}", false},
    {"not public", "static void main(String[] args) {}", false},
    {"not void", "public static int main(String[] args) { return 0; }", false},
    {"wrong parameter type", "public static void main(int[] args) {}", false},
    {"a String, no array", "public static void main(String args) {}", false},
    {"two parameters", "public static void main(String[] a, int b) {}", false},
    {"no parameter", "public static void main() {}", false},
    {"another name", "public static void mains(String[] a) {}", false},
    {"in a nested class", "static class Inner { public static void main(String[] a) {} }", false},
    {"in a method's anonymous class",
     "void f() { new Object() { public static void main(String[] a) {} }; }", false},
};

// The accepted cases vary what the language leaves free, such as the order of modifiers,
// annotations, comments and the array's spelling. The rejected ones break a single demand or put
// the right words in a comment, a string or a deeper body. Two accepted cases first put braces
// into literals; counted as code, those would upset the nesting depth at which main is looked for.
TEST(JavaEntryTest, MainMethodCountsInEveryLegalSpellingAndNoLookAlike) {
  for (const MainCase& c : kMainCases) {
    // The wrapper puts each member one brace deep, where main counts; in the nested and anonymous
    // class cases it stands deeper and is refused.
    const std::string source = std::string("public class Demo {\r\n") + c.source + "\r\n}\r\n";
    EXPECT_EQ(ScanJavaEntry(source).main, c.main) << c.name;
  }
}

// Unlike in the main cases, the source is scanned as it stands, since the class header itself is
// under test.
struct AppletCase {
  const char* name;
  const char* source;
  bool applet;
};

// Names are judged by their spelling: JApplet counts without an import, and MyApplet does not
// count. The extends that matters follows the type parameters, so "A<T extends Number> extends
// Applet" is an applet, while a bound of Applet is not.
const AppletCase kAppletCases[] = {
    {"simple name", "import java.applet.*; public class A extends Applet {}", true},
    {"Swing's", "public class A extends JApplet {}", true},
    {"qualified", "public class A extends java.applet.Applet {}", true},
    {"qualified Swing", "class A extends javax.swing.JApplet implements Runnable {}", true},
    {"annotated and generic",
     "@SuppressWarnings(\"removal\") public class A<T extends Number> extends Applet {}", true},
    {"extends something else", "public class A extends Frame {}", false},
    {"a name ending in Applet", "public class A extends MyApplet {}", false},
    {"only a type bound", "public class A<T extends Applet> {}", false},
    {"in a comment", "/* class A extends Applet */ class B {}", false},
    {"a nested class", "class A { class B extends Applet {} }", false},
};

TEST(JavaEntryTest, AnAppletExtendsAppletOrJAppletByAnyName) {
  for (const AppletCase& c : kAppletCases) {
    EXPECT_EQ(ScanJavaEntry(c.source).applet, c.applet) << c.name;
  }
}

// Blanks between the name's parts drop out, so "a . b . c" is read as "a.b.c". The declaration has
// to come before any class: "class A {} package a;" gives an empty package, just as a source
// without one does.
TEST(JavaEntryTest, ThePackageIsTheFirstDeclarations) {
  struct Case {
    const char* source;
    const char* package;
  };
  const Case cases[] = {
      {"package a.b;\r\nclass A {}", "a.b"},
      {"/* header */ // line\r\npackage  a . b . c ; import x.Y;", "a.b.c"},
      {"@Deprecated package p;", "p"},
      {"import a.b.C; class D {}", ""},
      {"class A {} package a;", ""},
      {"// package a.b;\r\nclass A {}", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanJavaEntry(c.source).package, c.package) << c.source;
}

// The second source leaves a string open inside f. It hides the brace on its own line and ends
// there, so the next line's brace closes f and main stands in the class body. If the string ran
// on, it would swallow main; if its brace counted, the next one would close the class before main.
TEST(JavaEntryTest, AClassMayBeBothAndAnUnclosedLiteralHidesNoCode) {
  const JavaEntry both = ScanJavaEntry(
      "package demo;\nimport java.applet.Applet;\n"
      "public class Both extends Applet {\n  public static void main(String[] a) {}\n}\n");
  // Both flags must be set together, so finding the applet may not end the search for main. This
  // source also has bare LF line ends.
  EXPECT_EQ(both, (JavaEntry{"demo", true, true}));
  // A string left open ends at its line, as the compiler reads it.
  EXPECT_TRUE(ScanJavaEntry("class A {\n void f() { String s = \"open; }\n }\n"
                            " public static void main(String[] a) {}\n}\n")
                  .main);
}

}  // namespace
}  // namespace bramble::scanner
