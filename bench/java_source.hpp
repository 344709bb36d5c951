#pragma once
// A generated Java source of a given size, as a large hand-written one
// looks: the search and the syntax colours are timed on it.
#include <cstdio>
#include <string>

namespace bench {

// Applet classes of forty small methods each, as a large hand-written
// source looks: each class paints and updates through a Graphics, and
// names its "graphics" once in a comment, so the word stands about once in
// 2 KB (once in 3 KB with its case). LF breaks, as on disk. Each line holds
// the word at most once, so grep's count of lines is the count of matches.
inline std::string JavaSource(size_t size) {
  std::string text = "import java.applet.Applet;\nimport java.awt.*;\n\n";
  text.reserve(size + 512);
  char method[512];
  for (int i = 0; text.size() < size; ++i) {
    if (i % 40 == 0) {
      std::snprintf(method, sizeof method,
                    "// Picture %d: the graphics of one part of the drawing.\n"
                    "public class Picture%d extends Applet {\n",
                    i / 40, i / 40);
      text += method;
    }
    const std::string signature = i % 40 == 0   ? "paint(Graphics g"
                                  : i % 40 == 1 ? "update(Graphics g"
                                                : "draw" + std::to_string(i) + "(int[] values";
    std::snprintf(method, sizeof method,
                  "  // Draws part %d of the picture.\n"
                  "  public void %s, int x, int y) {\n"
                  "    int width = measure(%d) + x; /* \"wide\" */\n"
                  "    fill(x, y, width, 10);\n"
                  "  }\n\n",
                  i, signature.c_str(), i);
    text += method;
    if (i % 40 == 39) text += "}\n\n";
  }
  return text + "}\n";
}

}  // namespace bench
