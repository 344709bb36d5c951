#pragma once
// What Run needs to know of a Java source before it starts anything: the
// package the source declares, whether a top-level class is an applet, and
// whether a top-level class has a main method a program can start from.
// Unlike the line scanner (scanner_api.hpp), this reads Java's own tokens:
// character literals, escapes and text blocks too, so that a quote inside
// a character or an escaped one inside a string never hides or shows code.
#include <string>
#include <string_view>

namespace bramble::scanner {

struct JavaEntry {
  // The dotted name of the source's first declaration "package a.b;", ""
  // when the source declares none.
  std::string package;
  // A top-level class extends Applet or JApplet, by its simple or its
  // qualified name.
  bool applet = false;
  // A top-level class declares public static void main with one parameter
  // of type String[] (String[] a, String a[], String... a, java.lang.String
  // too), whatever annotations, final or comments stand around it.
  bool main = false;
  friend bool operator==(const JavaEntry&, const JavaEntry&) = default;
};

// Reads text once (a page's bytes or a file's; any line breaks).
JavaEntry ScanJavaEntry(std::string_view text);

}  // namespace bramble::scanner
