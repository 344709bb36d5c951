/*
 * Holds the insertable Java texts as data and turns a row of them into finished lines. Small
 * builders make the rows that share a shape, and BuildTable lists these among the rows written out
 * in full. SnippetTable builds the list once and hands out a view of it; a row's position there is
 * the index by which the menu commands find it again. SnippetLines then joins blanks, fixed text
 * and the entered name into the strings to insert, and PromptText supplies the wording for rows
 * that ask for a name first.
 */
#include "insertion/snippet_table.hpp"

namespace bramble::insertion {
namespace {

using L = SnippetLine;
// Stands for has_name in the rows below, where a bare true would not tell what it switches on.
constexpr bool kName = true;

// Shared by the header's first and last lines and by the separator, so that these stay identical.
constexpr std::string_view kRule =
    "/*----------------------------------------------------------------------------*/";

// Three lines at four blanks: the signature, "{", and "} // " with the name
// of what it closes.
Snippet Method(std::string_view item, std::string_view visibility_and_type) {
  // The name follows visibility_and_type directly, so that text must end in a blank: "public int "
  // with the name newMethod gives "public int newMethod()", and the last line becomes "} //
  // newMethod".
  return {item,
          NamePrompt::kMethodName,
          {L{4, visibility_and_type, kName, "()"}, L{4, "{"}, L{4, "} // ", kName}}};
}
Snippet Handler(std::string_view item, std::string_view signature, std::string_view caption) {
  // The caption travels in the line's `after` part with has_name false, so the closing line reads
  // "} // action" with no name asked for. It is a separate argument because it can differ from the
  // method's name in the signature.
  return {item, NamePrompt::kNone, {L{4, signature}, L{4, "{"}, L{4, "} // ", false, caption}}};
}
Snippet Import(std::string_view item, std::string_view text) {
  // Two blanks match the imports at the top of the applet skeleton.
  return {item, NamePrompt::kNone, {L{2, text}}};
}

// The rows hold string views, not copies of their texts. Each view refers to a literal or to
// kRule, which last as long as the program, so the rows can be returned and kept; a text composed
// at run time would need an owner of its own. The order of the rows fixes their indexes, which
// Snippets::Commands reads from this same table, so a row can be added or moved without
// renumbering anything.
std::vector<Snippet> BuildTable() {
  return {
      // The information header: nine lines of 80 characters whose words
      // in angle brackets are for the person to overwrite.
      {"Header1",
       NamePrompt::kNone,
       {
           L{0, kRule},
           L{0, "/*                                                                            */"},
           L{0, "/*  <program name> <program version>                                          */"},
           L{0, "/*  written with Java SDK <java version>                                      */"},
           L{0, "/*                                                                            */"},
           L{0, "/*  Copyright (c) <year> by <author>                                          */"},
           L{0, "/*  All rights reserved worldwide                                             */"},
           L{0, "/*                                                                            */"},
           L{0, kRule},
       },
       true},
      {"SeparatorLine1", NamePrompt::kNone, {L{0, kRule}}},

      Import("javaapplet1", "import java.applet.*;"),
      Import("javaawt1", "import java.awt.*;"),
      Import("javaawtevent1", "import java.awt.event.*;"),
      Import("javaawtprint1", "import java.awt.print.*;"),
      Import("javaio1", "import java.io.*;"),
      Import("javautil1", "import java.util.*;"),
      // There is no package java.util.date, and an import of a missing
      // package fails the whole compile; the item brings in the Date class.
      Import("javautildate1", "import java.util.Date;"),
      Import("javanet1", "import java.net.*;"),
      Import("javamath1", "import java.math.*;"),

      {"AppletTemplate1",
       NamePrompt::kAppletName,
       {
           L{2, "import java.applet.*;"},
           L{2, "import java.awt.*;"},
           L{2, ""},
           L{2, "public class ", kName, " extends Applet"},
           L{2, "{"},
           L{4, "public void start()"},
           L{4, "{"},
           L{4, "} // start"},
           L{2, ""},
           L{4, "public void init()"},
           L{4, "{"},
           L{4, "} // init"},
           L{2, ""},
           L{4, "public void paint(Graphics g)"},
           L{4, "{"},
           L{4, "} // paint"},
           L{2, ""},
           L{4, "public void stop()"},
           L{4, "{"},
           L{4, "} // stop"},
           L{2, ""},
           L{4, "public void destroy()"},
           L{4, "{"},
           L{4, "} // destroy"},
           L{2, "} // ", kName},
       }},

      Method("Void1", "public void "),
      Method("Boolean1", "public boolean "),
      Method("Byte1", "public byte "),
      Method("Short1", "public short "),
      Method("Int1", "public int "),
      Method("Long1", "public long "),
      Method("Float1", "public float "),
      Method("Double1", "public double "),
      Method("Char1", "public char "),
      Method("String1", "public String "),
      Method("Void2", "private void "),
      Method("Boolean2", "private boolean "),
      Method("Byte2", "private byte "),
      Method("Short2", "private short "),
      Method("Int2", "private int "),
      Method("Long2", "private long "),
      Method("Float2", "private float "),
      Method("Double2", "private double "),
      Method("Char2", "private char "),
      Method("String2", "private String "),

      // The old event model's handler is action(Event, Object); a method
      // of that signature named actionPerformed is called by nothing.
      Handler("action1", "public boolean action(Event e, Object o)", "action"),
      Handler("actionPerformed1", "public void actionPerformed(ActionEvent e)", "actionPerformed"),
      Handler("mousePressed1", "public void mousePressed(MouseEvent e)", "mousePressed"),
      Handler("mouseReleased1", "public void mouseReleased(MouseEvent e)", "mouseReleased"),
      Handler("mouseEntered1", "public void mouseEntered(MouseEvent e)", "mouseEntered"),
      Handler("mouseExited1", "public void mouseExited(MouseEvent e)", "mouseExited"),
      Handler("mouseClicked1", "public void mouseClicked(MouseEvent e)", "mouseClicked"),
      Handler("keyPressed1", "public void keyPressed(KeyEvent e)", "keyPressed"),
      Handler("keyReleased1", "public void keyReleased(KeyEvent e)", "keyReleased"),
      Handler("keyTyped1", "public void keyTyped(KeyEvent e)", "keyTyped"),
      // The window listener's method is windowOpened; the item keeps its
      // caption, and the closing comment names the caption as every
      // handler's does.
      Handler("windowOpening1", "public void windowOpened(WindowEvent e)", "windowOpening"),
      Handler("windowClosing1", "public void windowClosing(WindowEvent e)", "windowClosing"),
      Handler("windowClosed1", "public void windowClosed(WindowEvent e)", "windowClosed"),
      Handler("windowIconified1", "public void windowIconified(WindowEvent e)", "windowIconified"),
      Handler("windowDeiconified1", "public void windowDeiconified(WindowEvent e)",
              "windowDeiconified"),
      Handler("windowActivated1", "public void windowActivated(WindowEvent e)", "windowActivated"),
      Handler("windowDeactivated1", "public void windowDeactivated(WindowEvent e)",
              "windowDeactivated"),
  };
}

}  // namespace

std::span<const Snippet> SnippetTable() {
  // Built at the first call and kept until the program ends, so the span, and references into it
  // such as the one SnippetClick holds, stay valid. The language makes this first construction
  // happen once even if several threads call at the same time.
  static const std::vector<Snippet> table = BuildTable();
  return table;
}

// For the class line of the applet skeleton and the name Clock, the parts are two blanks, "public
// class ", "Clock" and " extends Applet", giving "  public class Clock extends Applet". The result
// owns its strings and does not depend on name afterwards.
std::vector<std::string> SnippetLines(const Snippet& snippet, std::string_view name) {
  std::vector<std::string> lines;
  lines.reserve(snippet.lines.size());
  for (const SnippetLine& line : snippet.lines) {
    // blanks must not be negative: the cast would turn it into a huge length and the string's
    // constructor would throw. A row line with empty text still gets its blanks, so L{2, ""}
    // yields a line of two blanks, not an empty one.
    std::string text(static_cast<size_t>(line.blanks), ' ');
    text.append(line.before);
    // Rows without a prompt pass an empty name here, and lines without has_name ignore the name
    // whatever it is.
    if (line.has_name) text.append(name);
    // Appended whether or not the line has a name, because the handlers put their caption here.
    text.append(line.after);
    lines.push_back(std::move(text));
  }
  return lines;
}

NamePromptText PromptText(NamePrompt prompt) {
  switch (prompt) {
    case NamePrompt::kAppletName:
      return {"Applet Name", "Please enter the applets name:"};
    case NamePrompt::kMethodName:
      return {"Method Name", "Please enter the methods name:"};
    // Listed rather than covered by a default label, so a compiler that checks switches can point
    // out a new prompt kind that has no text. SnippetClick does not ask for this one's texts; both
    // would be empty.
    case NamePrompt::kNone:
      break;
  }
  return {};
}

}  // namespace bramble::insertion
