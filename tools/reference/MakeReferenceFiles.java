// Writes the SmartRef reference file (bramble.ref) and the keyword file
// (bramble.lst) from the class library of the JDK that runs it.
//
//   java tools/reference/MakeReferenceFiles.java OUTPUT_FOLDER
//
// The API lines come from the JDK's own javap (run in this process through
// its tool provider) over every class of the packages an applet uses; the
// keyword lines are the hand-written table below. The same JDK gives the same
// bytes: classes, members and lines are always visited in a sorted order.
//
// The editor takes the word at the caret from ASCII letters and digits only
// and compares it with the NAME of each line without regard to case, taking
// the first match. So the file holds exactly one line per case-insensitive
// NAME, and a name holding "_" or "$" (MAX_VALUE, VK_ENTER) gets no line: no
// word at the caret could ever reach it.
//
// It is one file because the JDK's single-file launcher runs it without a
// build step; the tables an editor of this file changes most are at the top.

import java.io.IOException;
import java.io.PrintWriter;
import java.io.StringWriter;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.nio.file.FileSystem;
import java.nio.file.FileSystems;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.HashMap;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.spi.ToolProvider;
import java.util.stream.Stream;

public class MakeReferenceFiles {
  // Longest VALUE written; longer lists end in " ..." instead.
  static final int kLimit = 150;

  // Module and folder of each package read, in the order that breaks ties
  // between classes nobody ranked by hand.
  static final String[][] kPackages = {
      {"java.desktop", "java/applet"}, {"java.desktop", "java/awt"},
      {"java.base", "java/lang"},      {"java.desktop", "java/awt/event"},
      {"java.base", "java/util"},      {"java.base", "java/io"},
      {"java.base", "java/net"},       {"java.desktop", "java/awt/image"},
  };

  // When several classes share a name, their parts of the line follow this
  // order: the classes an applet author meets first. Classes not listed come
  // after, the ones that the other signatures mention most often first.
  static final String[] kRanking = {
      "java.awt.Graphics", "java.applet.Applet", "java.lang.String", "java.lang.Math",
      "java.awt.Container", "java.awt.Component", "java.lang.Object", "java.lang.StringBuilder",
      "java.lang.StringBuffer", "java.lang.System", "java.io.PrintStream", "java.awt.Color", "java.awt.Font", "java.awt.Image",
      "java.awt.FontMetrics", "java.lang.Integer", "java.lang.Thread", "java.lang.Runnable",
      "java.lang.Thread$State",
      "java.awt.Graphics2D",
      "java.awt.Dimension", "java.awt.Point", "java.awt.Rectangle", "java.awt.Polygon",
      "java.awt.Insets", "java.awt.Toolkit", "java.awt.MediaTracker", "java.awt.Cursor",
      "java.applet.AppletContext", "java.applet.AudioClip", "java.applet.AppletStub",
      "java.awt.event.ActionListener", "java.awt.event.ActionEvent",
      "java.awt.event.MouseListener", "java.awt.event.MouseMotionListener",
      "java.awt.event.MouseEvent", "java.awt.event.MouseAdapter",
      "java.awt.event.KeyListener", "java.awt.event.KeyEvent", "java.awt.event.KeyAdapter",
      "java.awt.event.InputEvent", "java.awt.event.ItemListener", "java.awt.event.ItemEvent",
      "java.awt.event.AdjustmentListener", "java.awt.event.AdjustmentEvent",
      "java.awt.event.TextListener", "java.awt.event.TextEvent",
      "java.awt.event.FocusListener", "java.awt.event.FocusEvent",
      "java.awt.event.ComponentListener", "java.awt.event.ComponentEvent",
      "java.awt.event.WindowListener", "java.awt.event.WindowEvent",
      "java.awt.event.WindowAdapter", "java.awt.event.MouseWheelListener",
      "java.awt.event.MouseWheelEvent", "java.awt.Button", "java.awt.Label",
      "java.awt.TextField", "java.awt.TextArea", "java.awt.TextComponent", "java.awt.Checkbox",
      "java.awt.CheckboxGroup", "java.awt.Choice", "java.awt.List", "java.awt.Scrollbar",
      "java.awt.Canvas", "java.awt.Panel", "java.awt.Frame", "java.awt.Window",
      "java.awt.Dialog", "java.awt.BorderLayout", "java.awt.FlowLayout", "java.awt.GridLayout",
      "java.awt.GridBagLayout", "java.awt.GridBagConstraints", "java.awt.CardLayout",
      "java.awt.Event", "java.awt.Menu", "java.awt.MenuItem", "java.awt.MenuBar",
      "java.lang.Double", "java.lang.Float", "java.lang.Long", "java.lang.Boolean",
      "java.lang.Character", "java.lang.Byte", "java.lang.Short", "java.lang.Number",
      "java.lang.Throwable", "java.lang.Exception", "java.lang.RuntimeException",
      "java.lang.Error", "java.lang.Class", "java.lang.Runtime", "java.lang.Iterable",
      "java.lang.Comparable", "java.lang.CharSequence", "java.util.Random",
      "java.util.Vector", "java.util.ArrayList", "java.util.List", "java.util.Collection",
      "java.util.Map", "java.util.HashMap", "java.util.Hashtable", "java.util.Iterator",
      "java.util.Enumeration", "java.util.Collections", "java.util.Arrays", "java.util.Date",
      "java.util.Calendar", "java.util.StringTokenizer", "java.util.Scanner", "java.util.Set",
      "java.util.HashSet", "java.util.Objects", "java.util.Map$Entry", "java.io.InputStream",
      "java.io.OutputStream", "java.io.IOException", "java.io.BufferedReader",
      "java.io.InputStreamReader", "java.io.Reader", "java.io.Writer", "java.io.PrintWriter",
      "java.io.File", "java.io.FileReader", "java.io.FileInputStream",
      "java.io.DataInputStream", "java.net.URL", "java.net.URLConnection", "java.net.URI",
      "java.net.Socket", "java.net.ServerSocket", "java.net.InetAddress",
      "java.awt.image.BufferedImage", "java.awt.image.ImageObserver",
      "java.awt.image.MemoryImageSource", "java.awt.image.PixelGrabber",
      "java.awt.image.ImageProducer", "java.awt.image.ColorModel",
  };

  // The reserved keywords and the three literals: these are the keyword file.
  // "_" and "non-sealed" are left out (no word at the caret can hold "_" or
  // "-"), and so are the contextual words (var, record, yield, module, to,
  // with, ...), which stay legal identifiers.
  static final String[][] kKeywords = {
      {"abstract", "modifier: class that cannot be created, or method without a body that subclasses implement"},
      {"assert", "assert condition [: message]; checked only when run with -ea"},
      {"boolean", "type: true or false"},
      {"break", "break [label]; leaves the innermost loop or switch, or the labelled statement"},
      {"byte", "type: 8-bit signed integer, -128 to 127"},
      {"case", "case value: statements -- a branch of a switch"},
      {"catch", "try { ... } catch (ExceptionType e) { handles the exception }"},
      {"char", "type: 16-bit Unicode character, e.g. 'A'"},
      {"class", "[modifiers] class Name [extends Super] [implements Iface, ...] { members }"},
      {"const", "reserved, not used (use static final for a constant)"},
      {"continue", "continue [label]; goes on with the next round of the loop"},
      {"default", "default: the switch branch for every other value; default method: interface method with a body"},
      {"do", "do statement while (condition);"},
      {"double", "type: 64-bit floating-point number, e.g. 3.14"},
      {"else", "if (condition) statement else statement"},
      {"enum", "enum Name { CONSTANT1, CONSTANT2, ... } -- a class with a fixed set of objects"},
      {"extends", "class Sub extends Super: inherits from one class; interface A extends B, C"},
      {"final", "modifier: variable set only once, method not overridden, class not subclassed"},
      {"finally", "try { ... } finally { runs whether or not an exception left the try block }"},
      {"float", "type: 32-bit floating-point number, e.g. 2.5f"},
      {"for", "for (init; condition; update) statement; for (Type x : arrayOrIterable) statement"},
      {"goto", "reserved, not used"},
      {"if", "if (condition) statement [else statement]"},
      {"implements", "class Name implements Iface1, Iface2: the class provides the interfaces' methods"},
      {"import", "import package.Class; or import package.*; at the top of a source file"},
      {"instanceof", "expression instanceof Type: true when the value is a non-null Type"},
      {"int", "type: 32-bit signed integer, -2147483648 to 2147483647"},
      {"interface", "interface Name [extends Iface, ...] { constants and method signatures }"},
      {"long", "type: 64-bit signed integer, e.g. 42L"},
      {"native", "modifier: method implemented outside Java, declared without a body"},
      {"new", "new ClassName(arguments) makes an object; new Type[size] makes an array"},
      {"package", "package name; first statement of a source file, names the package of its classes"},
      {"private", "access: visible only inside its own class"},
      {"protected", "access: visible in its package and in subclasses"},
      {"public", "access: visible to every class"},
      {"return", "return [value]; leaves the method, handing back the value"},
      {"short", "type: 16-bit signed integer, -32768 to 32767"},
      {"static", "modifier: belongs to the class itself, not to each object"},
      {"strictfp", "modifier: strict IEEE floating point (always so since Java 17)"},
      {"super", "the superclass part of this object: super.method(...); super(...) runs its constructor"},
      {"switch", "switch (value) { case constant: ... break; default: ... }"},
      {"synchronized", "modifier or block synchronized (object) { ... }: one thread at a time holds the lock"},
      {"this", "the current object: this.field, this.method(...); this(...) runs another constructor"},
      {"throw", "throw new ExceptionType(\"message\"); raises an exception"},
      {"throws", "method(...) throws ExceptionType, ...: the checked exceptions it may raise"},
      {"transient", "modifier: field left out when the object is serialized"},
      {"try", "try { ... } catch (ExceptionType e) { ... } finally { ... }"},
      {"void", "type: the method returns no value"},
      {"volatile", "modifier: every thread reads and writes the field in main memory"},
      {"while", "while (condition) statement"},
      {"true", "literal: the boolean value true"},
      {"false", "literal: the boolean value false"},
      {"null", "literal: the reference to no object"},
  };

  // Reference lines for contextual words; they are not in the keyword file.
  static final String[][] kContextualWords = {
      {"var", "contextual: var name = value; a local variable whose type is inferred (Java 10)"},
      {"yield", "contextual: yield value; the value of a switch expression's block (Java 14)"},
      {"record", "contextual: record Name(Type field, ...) { } declares a data class (Java 16)"},
      {"sealed", "contextual: sealed class Name permits A, B: only A and B may extend it (Java 17)"},
      {"permits", "contextual: sealed class Name permits A, B: lists the only subclasses (Java 17)"},
  };

  static final Set<String> kModifiers = Set.of("public", "protected", "private", "static",
      "final", "abstract", "native", "synchronized", "default", "strictfp", "transient",
      "volatile");
  static final Pattern kQualified =
      Pattern.compile("\\b(?:[a-z][a-z0-9_]*\\.)+([A-Za-z_][A-Za-z0-9_$]*)");
  static final Pattern kLookupName = Pattern.compile("[A-Za-z0-9]+");

  // ---- what javap tells about a class ----

  static final class Member {
    String decl;
    Set<String> flags = new HashSet<>();
    boolean deprecated;
    int order;
  }

  static final class ClassInfo {
    String binary;
    String header;
    Set<String> flags = new HashSet<>();
    String nestedModifiers;  // from its own InnerClasses entry; null if unlisted
    List<Member> members = new ArrayList<>();
    boolean usable;

    String Package() { return binary.substring(0, binary.lastIndexOf('.')); }
    String LocalName() { return binary.substring(binary.lastIndexOf('.') + 1); }
    String Simple() { String l = LocalName(); return l.substring(l.lastIndexOf('$') + 1); }
    String Shown() { return LocalName().replace('$', '.'); }
    boolean Nested() { return LocalName().contains("$"); }
    String Internal() { return binary.replace('.', '/'); }
  }

  public static void main(String[] args) throws IOException {
    if (args.length != 1) {
      System.err.println("usage: java MakeReferenceFiles.java OUTPUT_FOLDER");
      System.exit(2);
    }
    Path out = Path.of(args[0]);
    List<String[]> classes = ListClasses();
    Map<String, ClassInfo> infos = ReadClasses(classes);
    MarkUsable(infos);
    List<String> ref = ReferenceLines(infos);
    List<String> lst = KeywordLines();
    Files.createDirectories(out);
    Write(out.resolve("bramble.ref"), ref);
    Write(out.resolve("bramble.lst"), lst);
    System.out.println("bramble.ref: " + ref.size() + " lines, bramble.lst: " + lst.size()
        + " lines, from " + infos.size() + " classes");
  }

  // Module and binary name of every class file directly in the packages.
  static List<String[]> ListClasses() throws IOException {
    FileSystem jrt = FileSystems.getFileSystem(URI.create("jrt:/"));
    List<String[]> found = new ArrayList<>();
    for (String[] p : kPackages) {
      Path folder = jrt.getPath("/modules", p[0], p[1]);
      try (Stream<Path> files = Files.list(folder)) {
        files.map(f -> f.getFileName().toString())
            .filter(n -> n.endsWith(".class") && !n.equals("package-info.class"))
            .sorted()
            .forEach(n -> found.add(new String[] {p[0],
                (p[1] + "/" + n.substring(0, n.length() - 6)).replace('/', '.')}));
      }
    }
    return found;
  }

  static Map<String, ClassInfo> ReadClasses(List<String[]> classes) {
    ToolProvider javap = ToolProvider.findFirst("javap")
        .orElseThrow(() -> new IllegalStateException("this JDK has no javap"));
    Map<String, ClassInfo> infos = new TreeMap<>();
    int batch = 100;
    for (int start = 0; start < classes.size(); start += batch) {
      List<String> arguments = new ArrayList<>(List.of("-v", "-protected", "-constants"));
      for (String[] c : classes.subList(start, Math.min(classes.size(), start + batch))) {
        arguments.add(c[1]);
      }
      StringWriter text = new StringWriter();
      StringWriter errors = new StringWriter();
      int rc = javap.run(new PrintWriter(text), new PrintWriter(errors),
          arguments.toArray(new String[0]));
      if (rc != 0 || !errors.toString().isEmpty()) {
        throw new IllegalStateException("javap failed: " + errors);
      }
      Parse(text.toString(), infos);
    }
    return infos;
  }

  // Reads javap -v output: a "Classfile" line starts each class, then the
  // declaration and the class flags, the constant pool, the members between
  // "{" and "}" (declarations indented by two, their attributes by four or
  // more), and the class attributes with InnerClasses.
  static void Parse(String text, Map<String, ClassInfo> infos) {
    ClassInfo cls = null;
    Member member = null;
    String part = "";
    int order = 0;
    for (String line : text.split("\n", -1)) {
      if (line.startsWith("Classfile jrt:/")) {
        String path = line.substring("Classfile jrt:/".length());
        int slash = path.indexOf('/');
        cls = new ClassInfo();
        cls.binary = path.substring(slash + 1, path.length() - ".class".length()).replace('/', '.');
        infos.put(cls.binary, cls);
        part = "head";
        member = null;
        order = 0;
        continue;
      }
      if (cls == null) continue;
      switch (part) {
        case "head":
          if (line.equals("Constant pool:")) {
            part = "pool";
          } else if (cls.header == null && !line.isEmpty() && !line.startsWith(" ")) {
            cls.header = line.trim();
          } else if (line.startsWith("  flags: ") && cls.flags.isEmpty()) {
            cls.flags = Flags(line);
          }
          break;
        case "pool":
          if (line.equals("{")) part = "body";
          break;
        case "body":
          if (line.equals("}")) {
            part = "tail";
          } else if (line.startsWith("  ") && !line.startsWith("   ") && line.endsWith(";")) {
            member = new Member();
            member.decl = line.substring(2, line.length() - 1);
            member.order = order++;
            cls.members.add(member);
          } else if (member != null && line.startsWith("    flags: ")) {
            member.flags = Flags(line);
          } else if (member != null && line.equals("    Deprecated: true")) {
            member.deprecated = true;
          }
          break;
        case "tail":
          if (line.startsWith("  ") && line.contains("=class " + cls.Internal() + " of ")) {
            cls.nestedModifiers = line.substring(0, line.indexOf('#')).trim();
          }
          break;
        default:
          break;
      }
    }
  }

  static Set<String> Flags(String line) {
    Set<String> flags = new HashSet<>();
    int paren = line.indexOf(')');
    for (String f : line.substring(paren + 1).split(",")) {
      if (!f.isBlank()) flags.add(f.trim());
    }
    return flags;
  }

  // A class is usable when it is public, not made by the compiler, and (for a
  // nested class) public itself and inside a usable class. Protected nested
  // classes are left out: they are the toolkit's accessibility and buffer
  // helpers, not something an applet names.
  static void MarkUsable(Map<String, ClassInfo> infos) {
    for (ClassInfo c : infos.values()) {
      boolean ok = c.flags.contains("ACC_PUBLIC") && !c.flags.contains("ACC_SYNTHETIC")
          && c.header != null && c.header.startsWith("public ");
      if (ok && c.Nested()) {
        String[] parts = c.LocalName().split("\\$");
        for (String p : parts) {
          if (p.isEmpty() || Character.isDigit(p.charAt(0))) ok = false;
        }
        ok = ok && c.nestedModifiers != null
            && Arrays.asList(c.nestedModifiers.split(" ")).contains("public");
      }
      c.usable = ok;
    }
    // Outer classes first, so a nested class sees its outer class's verdict.
    for (ClassInfo c : infos.values()) {
      String b = c.binary;
      while (c.usable && b.contains("$")) {
        b = b.substring(0, b.lastIndexOf('$'));
        ClassInfo outer = infos.get(b);
        if (outer == null || !outer.usable) c.usable = false;
      }
    }
  }

  // ---- text helpers ----

  // java.util.Map$Entry<K, java.lang.String> -> Map.Entry<K, String>
  static String Simplify(String type) {
    return kQualified.matcher(type).replaceAll(m -> Matcher.quoteReplacement(m.group(1)))
        .replace('$', '.').replace(" extends Object,", ",").replace(" extends Object>", ">");
  }

  // Keeps the outer name qualified: java.awt.Panel, java.util.AbstractMap<K, V>.
  static String Qualified(String type) {
    int lt = type.indexOf('<');
    if (lt < 0) return type.replace('$', '.');
    return type.substring(0, lt).replace('$', '.') + Simplify(type.substring(lt));
  }

  static int Matching(String s, int open) {
    int depth = 0;
    for (int i = open; i < s.length(); i++) {
      char ch = s.charAt(i);
      if (ch == '<' || ch == '(') depth++;
      if (ch == '>' || ch == ')') depth--;
      if (depth == 0) return i;
    }
    return s.length() - 1;
  }

  static List<String> SplitTopLevel(String s) {
    List<String> parts = new ArrayList<>();
    int depth = 0;
    int start = 0;
    for (int i = 0; i < s.length(); i++) {
      char ch = s.charAt(i);
      if (ch == '<') depth++;
      if (ch == '>') depth--;
      if (ch == ',' && depth == 0) {
        parts.add(s.substring(start, i).trim());
        start = i + 1;
      }
    }
    if (!s.substring(start).isBlank()) parts.add(s.substring(start).trim());
    return parts;
  }

  static boolean PlainAscii(String s) {
    for (int i = 0; i < s.length(); i++) {
      char ch = s.charAt(i);
      if (ch < 0x20 || ch > 0x7e) return false;
    }
    return true;
  }

  // ---- members as the reference line shows them ----

  static final class Shown {
    String name;        // the identifier
    boolean field;
    boolean constructor;
    boolean isStatic;
    boolean isFinal;
    boolean isProtected;
    boolean deprecated;
    String prefix;      // "static int" (modifiers and return type) of a method
    String params;      // "(int, int)" of a method
    String text;        // a field's whole text
    int count;          // parameters
    int weight;         // how unusual the parameter types are
    int order;
    String Full() { return field ? text : prefix + " " + name + params; }
  }

  static Shown Describe(ClassInfo owner, Member m, Set<String> knownSimple) {
    String d = m.decl;
    List<String> mods = new ArrayList<>();
    int pos = 0;
    while (true) {
      int sp = d.indexOf(' ', pos);
      if (sp < 0) break;
      String word = d.substring(pos, sp);
      if (!kModifiers.contains(word)) break;
      mods.add(word);
      pos = sp + 1;
    }
    String rest = d.substring(pos);
    if (rest.startsWith("<")) rest = rest.substring(Matching(rest, 0) + 1).trim();
    int paren = rest.indexOf('(');
    int equals = rest.indexOf(" = ");
    Shown s = new Shown();
    s.isStatic = mods.contains("static");
    s.isFinal = mods.contains("final");
    s.isProtected = mods.contains("protected");
    s.deprecated = m.deprecated;
    s.order = m.order;
    String access = mods.contains("protected") ? "protected " : "";
    if (paren >= 0 && (equals < 0 || paren < equals)) {
      String before = rest.substring(0, paren);
      int close = Matching(rest, paren);
      List<String> params = SplitTopLevel(rest.substring(paren + 1, close));
      int sp = before.lastIndexOf(' ');
      s.name = before.substring(sp + 1);
      s.constructor = sp < 0;
      if (s.constructor) {
        s.name = owner.Simple();
        s.prefix = "new";
      } else {
        s.prefix = access + (s.isStatic ? "static " : "") + Simplify(before.substring(0, sp));
      }
      List<String> shown = new ArrayList<>();
      for (String p : params) {
        String t = Simplify(p);
        shown.add(t);
        s.weight += TypeWeight(t, knownSimple);
      }
      s.count = params.size();
      s.params = "(" + String.join(", ", shown) + ")";
    } else {
      s.field = true;
      String value = null;
      String left = rest;
      if (equals >= 0) {
        left = rest.substring(0, equals);
        value = rest.substring(equals + 3);
        if (!PlainAscii(value) || value.length() > 40) value = null;
      }
      int sp = left.lastIndexOf(' ');
      s.name = left.substring(sp + 1);
      if (m.flags.contains("ACC_ENUM")) {
        s.text = "enum constant " + s.name;
      } else {
        s.text = access + (s.isStatic ? "static " : "") + (mods.contains("final") ? "final " : "")
            + Simplify(left.substring(0, sp)) + " " + s.name + (value == null ? "" : " = " + value);
      }
    }
    return s;
  }

  // 0 for the types every beginner uses, more for rarer ones; arrays add one.
  static int TypeWeight(String type, Set<String> knownSimple) {
    String base = type;
    int lt = base.indexOf('<');
    if (lt >= 0) base = base.substring(0, lt);
    int weight = 0;
    while (base.endsWith("[]") || base.endsWith("...")) {
      base = base.endsWith("[]") ? base.substring(0, base.length() - 2)
                                 : base.substring(0, base.length() - 3);
      weight++;
    }
    switch (base) {
      case "int": case "String": return weight;
      case "boolean": case "double": case "char": case "Object": case "long": case "float":
        return weight + 1;
      default:
        if (base.length() == 1 || knownSimple.contains(base)) return weight + 1;
        return weight + 2;
    }
  }

  // ---- the reference lines ----

  // One part of a value: "Graphics: " followed by items joined by ", ". A
  // keyword's text comes first, then the hand-ranked classes of that name and
  // their constructors, then the other parts by their class's rank; parts of
  // constants only follow, and parts of only protected or deprecated members
  // come last.
  static final class Group {
    final String label;
    final List<String> items = new ArrayList<>();
    String identifier;  // the name as this part spells it
    List<String> openings = List.of();  // shorter forms of the first item
    int tier;           // 0 keyword, 1 API, 2 constants, 3 protected or deprecated
    int section;        // in tier 1: 0 hand-ranked class, 1 its constructors, 2 others
    int rank;           // the class's rank
    int kind;           // 0 class, 1 constructors, 2 members
    List<Shown> members;  // of kind 2, made into items once the parts are ordered
    Group(String label) { this.label = label; }
  }

  static List<String> ReferenceLines(Map<String, ClassInfo> infos) {
    List<ClassInfo> usable = new ArrayList<>();
    for (ClassInfo c : infos.values()) if (c.usable) usable.add(c);
    Map<String, Integer> rank = Rank(usable, infos);
    usable.sort(Comparator.comparing((ClassInfo c) -> rank.get(c.binary)));
    Set<String> hand = Set.of(kRanking);
    Set<String> knownSimple = new HashSet<>();
    for (String b : kRanking) knownSimple.add(b.substring(b.lastIndexOf('.') + 1).replace('$', '.'));

    // Everything each case-insensitive name stands for.
    Map<String, List<Group>> byName = new TreeMap<>();
    for (String[][] table : new String[][][] {kKeywords, kContextualWords}) {
      for (String[] k : table) {
        Group g = new Group("");
        g.items.add(k[1]);
        g.identifier = k[0];
        g.tier = 0;
        byName.computeIfAbsent(k[0], n -> new ArrayList<>()).add(g);
      }
    }
    for (ClassInfo c : usable) {
      int r = rank.get(c.binary);
      if (kLookupName.matcher(c.Simple()).matches()) {
        List<Group> here = byName.computeIfAbsent(c.Simple().toLowerCase(Locale.ROOT),
            n -> new ArrayList<>());
        Group g = new Group("");
        List<String> forms = ClassLines(c);
        g.items.add(forms.get(0));
        g.openings = forms;
        g.identifier = c.Simple();
        g.tier = 1;
        g.section = hand.contains(c.binary) ? 0 : 2;
        g.rank = r;
        g.kind = 0;
        here.add(g);
        List<Shown> ctors = new ArrayList<>();
        if (!c.flags.contains("ACC_ABSTRACT")) {
          for (Member m : c.members) {
            if (!m.decl.startsWith("public ") || m.flags.contains("ACC_SYNTHETIC")) continue;
            Shown s = Describe(c, m, knownSimple);
            if (s.constructor) ctors.add(s);
          }
        }
        if (!ctors.isEmpty()) {
          Group k = new Group("");
          k.items.addAll(Overloads(ctors));
          k.identifier = c.Simple();
          k.tier = 1;
          k.section = hand.contains(c.binary) ? 1 : 2;
          k.rank = r;
          k.kind = 1;
          here.add(k);
        }
      }
      Map<String, List<Shown>> own = new TreeMap<>();
      Set<String> seen = new HashSet<>();
      Set<String> inherited = new HashSet<>();
      for (String up : Supertypes(c, infos)) {
        ClassInfo u = infos.get(up);
        if (u.usable) inherited.addAll(InstanceMethods(u, infos, knownSimple));
      }
      for (Member m : MembersOf(c, infos)) {
        if (m.flags.contains("ACC_SYNTHETIC") || m.flags.contains("ACC_BRIDGE")) continue;
        Shown s = Describe(c, m, knownSimple);
        if (s.constructor || !kLookupName.matcher(s.name).matches() || !seen.add(s.Full())) {
          continue;
        }
        // An override says nothing new: the superclass (for an interface,
        // the superinterface) that declares the method stands for it, so
        // toString shows Object's; a class implementing an interface's method
        // keeps its own part (String's length beside CharSequence's).
        if (!s.field && !s.isStatic && inherited.contains(s.Full())) continue;
        own.computeIfAbsent(s.name.toLowerCase(Locale.ROOT), n -> new ArrayList<>()).add(s);
      }
      for (Map.Entry<String, List<Shown>> e : own.entrySet()) {
        Group g = new Group(c.Shown() + ": ");
        g.members = e.getValue();
        g.identifier = e.getValue().get(0).name;
        List<Shown> ms = e.getValue();
        g.tier = ms.stream().allMatch(x -> x.deprecated || x.isProtected) ? 3
            : ms.stream().allMatch(x -> x.field && x.isStatic && x.isFinal) ? 2 : 1;
        g.section = 2;
        g.rank = r;
        g.kind = 2;
        byName.computeIfAbsent(e.getKey(), n -> new ArrayList<>()).add(g);
      }
    }

    List<String> lines = new ArrayList<>();
    for (List<Group> groups : byName.values()) {
      groups.sort(Comparator.comparingInt((Group g) -> g.tier)
          .thenComparingInt(g -> g.section).thenComparingInt(g -> g.rank)
          .thenComparingInt(g -> g.kind));
      for (Group g : groups) {
        if (g.members != null) g.items.addAll(Overloads(g.members));
      }
      lines.add(groups.get(0).identifier + "=" + Fit(groups));
    }
    lines.sort(MakeReferenceFiles::CompareIgnoringCase);
    return lines;
  }

  // The superclasses of a class, or the superinterfaces of an interface, that
  // this JDK's packages hold; Object stands above both.
  static Set<String> Supertypes(ClassInfo c, Map<String, ClassInfo> infos) {
    Set<String> found = new TreeSet<>();
    if (c.binary.equals("java.lang.Object")) return found;
    List<ClassInfo> todo = new ArrayList<>(List.of(c));
    while (!todo.isEmpty()) {
      ClassInfo x = todo.remove(todo.size() - 1);
      List<String> direct = new ArrayList<>();
      if (x.flags.contains("ACC_INTERFACE")) direct.addAll(InterfacesOf(x));
      String sup = SuperOf(x);
      direct.add(sup != null ? sup : "java.lang.Object");
      for (String d : direct) {
        ClassInfo u = infos.get(d);
        if (u != null && found.add(d)) todo.add(u);
      }
    }
    // Also when the chain leaves these packages (Dimension's java.awt.geom).
    if (infos.containsKey("java.lang.Object")) found.add("java.lang.Object");
    return found;
  }

  static List<String> InterfacesOf(ClassInfo c) {
    String tail = AfterName(c);
    String word = c.flags.contains("ACC_INTERFACE") ? " extends " : " implements ";
    int at = tail.indexOf(word);
    List<String> names = new ArrayList<>();
    if (at < 0) return names;
    for (String t : SplitTopLevel(tail.substring(at + word.length()))) {
      int lt = t.indexOf('<');
      names.add(lt >= 0 ? t.substring(0, lt) : t);
    }
    return names;
  }

  static final Map<String, Set<String>> instanceMethodCache = new HashMap<>();

  // The signatures of the instance methods c offers, as the line shows them.
  static Set<String> InstanceMethods(ClassInfo c, Map<String, ClassInfo> infos,
                                     Set<String> knownSimple) {
    Set<String> known = instanceMethodCache.get(c.binary);
    if (known != null) return known;
    Set<String> sigs = new HashSet<>();
    for (Member m : MembersOf(c, infos)) {
      if (m.flags.contains("ACC_SYNTHETIC") || m.flags.contains("ACC_BRIDGE")) continue;
      Shown s = Describe(c, m, knownSimple);
      if (!s.field && !s.isStatic && !s.constructor) sigs.add(s.Full());
    }
    instanceMethodCache.put(c.binary, sigs);
    return sigs;
  }

  // The members a class offers: its own, and the public and protected ones of
  // package-private superclasses (StringBuilder's from AbstractStringBuilder).
  static List<Member> MembersOf(ClassInfo c, Map<String, ClassInfo> infos) {
    List<Member> all = new ArrayList<>(c.members);
    Set<String> declared = new HashSet<>();
    for (Member m : c.members) declared.add(NameAndParameters(m.decl));
    ClassInfo up = Lookup(infos, SuperOf(c));
    while (up != null && !up.flags.contains("ACC_PUBLIC")) {
      for (Member m : up.members) {
        if (m.decl.contains(up.binary + "(")) continue;
        if (declared.add(NameAndParameters(m.decl))) all.add(m);
      }
      up = Lookup(infos, SuperOf(up));
    }
    return all;
  }

  // "append(java.lang.String)" of a method, the name of a field: what an
  // override with another return type shares with the method it replaces.
  static String NameAndParameters(String decl) {
    int paren = decl.indexOf('(');
    int equals = decl.indexOf(" = ");
    if (paren < 0 || (equals >= 0 && equals < paren)) {
      String left = equals >= 0 ? decl.substring(0, equals) : decl;
      return left.substring(left.lastIndexOf(' ') + 1);
    }
    String before = decl.substring(0, paren);
    return before.substring(before.lastIndexOf(' ') + 1) + decl.substring(paren, Matching(decl, paren) + 1);
  }

  static ClassInfo Lookup(Map<String, ClassInfo> infos, String binary) {
    return binary == null ? null : infos.get(binary);
  }

  static String SuperOf(ClassInfo c) {
    String tail = AfterName(c);
    if (c.flags.contains("ACC_INTERFACE") || !tail.startsWith(" extends ")) return null;
    String sup = tail.substring(" extends ".length());
    int impl = sup.indexOf(" implements ");
    if (impl >= 0) sup = sup.substring(0, impl);
    int lt = sup.indexOf('<');
    return lt >= 0 ? sup.substring(0, lt) : sup;
  }

  // What follows the class's name and type parameters in its declaration.
  static String AfterName(ClassInfo c) {
    int at = c.header.indexOf(c.binary) + c.binary.length();
    String tail = c.header.substring(at);
    if (tail.startsWith("<")) tail = tail.substring(Matching(tail, 0) + 1);
    return tail;
  }

  static String TypeParameters(ClassInfo c) {
    int at = c.header.indexOf(c.binary) + c.binary.length();
    String tail = c.header.substring(at);
    return tail.startsWith("<") ? Simplify(tail.substring(0, Matching(tail, 0) + 1)) : "";
  }

  // "class java.applet.Applet extends java.awt.Panel", with kind, package and
  // supertypes: the full form first, then shorter ones whose list of
  // interfaces ends in "...", none longer than the limit.
  static List<String> ClassLines(ClassInfo c) {
    String kind;
    if (c.flags.contains("ACC_ANNOTATION")) kind = "@interface";
    else if (c.flags.contains("ACC_INTERFACE")) kind = "interface";
    else if (c.flags.contains("ACC_ENUM")) kind = "enum";
    else if (c.flags.contains("ACC_ABSTRACT")) kind = "abstract class";
    else if (c.flags.contains("ACC_FINAL")) kind = "final class";
    else kind = "class";
    String head = kind + " " + c.Package() + "." + c.Shown() + TypeParameters(c);
    String tail = AfterName(c);
    String extendsPart = "";
    List<String> interfaces = new ArrayList<>();
    if (c.flags.contains("ACC_INTERFACE")) {
      if (tail.startsWith(" extends ") && !c.flags.contains("ACC_ANNOTATION")) {
        for (String t : SplitTopLevel(tail.substring(" extends ".length()))) interfaces.add(Simplify(t));
      }
    } else {
      String impl = "";
      int at = tail.indexOf(" implements ");
      if (at >= 0) {
        impl = tail.substring(at + " implements ".length());
        tail = tail.substring(0, at);
      }
      if (tail.startsWith(" extends ") && !c.flags.contains("ACC_ENUM")
          && !tail.trim().equals("extends java.lang.Object")) {
        extendsPart = " extends " + Qualified(tail.substring(" extends ".length()).trim());
      }
      for (String t : SplitTopLevel(impl)) interfaces.add(Simplify(t));
    }
    String word = c.flags.contains("ACC_INTERFACE") ? " extends " : " implements ";
    List<String> forms = new ArrayList<>();
    for (int keep = interfaces.size(); keep >= 0; keep--) {
      String line = head + extendsPart;
      if (keep > 0) line += word + String.join(", ", interfaces.subList(0, keep));
      if (keep < interfaces.size()) line += keep > 0 ? ", ..." : word + "...";
      if (line.length() <= kLimit) forms.add(line);
    }
    if (forms.isEmpty()) forms.add(head.length() <= kLimit ? head : head.substring(0, kLimit));
    return forms;
  }

  // Overloads of one class: the most familiar first; a repeat of the same
  // modifiers and return type shows only its parameters.
  static List<String> Overloads(List<Shown> shown) {
    List<Shown> sorted = new ArrayList<>(shown);
    sorted.sort(Comparator.comparing((Shown s) -> !s.field)
        .thenComparing(s -> s.deprecated)
        .thenComparingInt(s -> s.field ? 0 : s.weight)
        .thenComparingInt(s -> s.field ? 0 : s.count)
        .thenComparingInt(s -> s.order));
    List<String> items = new ArrayList<>();
    String last = null;
    for (Shown s : sorted) {
      if (s.field) {
        items.add(s.text);
        last = null;
      } else if (s.constructor) {
        items.add(last == null ? "new " + s.name + s.params : s.params);
        last = "new";
      } else {
        String key = s.prefix + " " + s.name;
        items.add(key.equals(last) ? s.params : s.Full());
        last = key;
      }
    }
    return items;
  }

  // Fills the value up to the limit, part by part in their order; an item
  // that does not fit ends its part (the parts after it may still fit), and
  // a value that left something out ends in " ...".
  static String Fit(List<Group> groups) {
    String all = Render(groups, kLimit, false);
    if (all != null) return all;
    String some = Render(groups, kLimit - 4, true);
    // A shortened class line may already end in "...".
    return some.endsWith("...") ? some : some + " ...";
  }

  // The value built within the budget; null when something is left out and
  // partial is off.
  static String Render(List<Group> groups, int budget, boolean partial) {
    StringBuilder value = new StringBuilder();
    boolean omitted = false;
    for (Group g : groups) {
      String separator = value.length() == 0 ? "" : " | ";
      String opening = null;
      for (String form : g.openings.isEmpty() ? List.of(g.items.get(0)) : g.openings) {
        if (value.length() + separator.length() + g.label.length() + form.length() <= budget) {
          opening = separator + g.label + form;
          break;
        }
      }
      if (opening == null) {
        omitted = true;
        continue;
      }
      value.append(opening);
      for (int i = 1; i < g.items.size(); i++) {
        String more = ", " + g.items.get(i);
        if (value.length() + more.length() > budget) {
          omitted = true;
          break;
        }
        value.append(more);
      }
    }
    if (omitted && !partial) return null;
    if (value.length() == 0) {
      // Not even one item fits: cut the first one.
      String item = groups.get(0).label + groups.get(0).items.get(0);
      value.append(item, 0, Math.min(item.length(), budget));
    }
    return value.toString();
  }

  // Hand-ranked classes first, then the ones other signatures mention most,
  // then package order and name.
  static Map<String, Integer> Rank(List<ClassInfo> usable, Map<String, ClassInfo> infos) {
    Map<String, Integer> mentions = new HashMap<>();
    for (ClassInfo c : usable) mentions.put(c.binary, 0);
    Pattern name = Pattern.compile("\\b(?:[a-z][a-z0-9_]*\\.)+[A-Za-z_][A-Za-z0-9_$]*");
    for (ClassInfo c : usable) {
      List<String> texts = new ArrayList<>();
      texts.add(AfterName(c));
      for (Member m : c.members) texts.add(m.decl);
      for (String t : texts) {
        Matcher m = name.matcher(t);
        while (m.find()) {
          if (!m.group().equals(c.binary)) mentions.computeIfPresent(m.group(), (k, v) -> v + 1);
        }
      }
    }
    Map<String, Integer> packageOrder = new HashMap<>();
    for (int i = 0; i < kPackages.length; i++) {
      packageOrder.put(kPackages[i][1].replace('/', '.'), i);
    }
    Map<String, Integer> hand = new HashMap<>();
    for (int i = 0; i < kRanking.length; i++) hand.put(kRanking[i], i);
    List<ClassInfo> order = new ArrayList<>(usable);
    order.sort(Comparator.comparingInt((ClassInfo c) -> hand.getOrDefault(c.binary, Integer.MAX_VALUE))
        .thenComparing(c -> -mentions.get(c.binary))
        .thenComparing(c -> packageOrder.get(c.Package()))
        .thenComparing(c -> c.binary));
    Map<String, Integer> rank = new LinkedHashMap<>();
    for (int i = 0; i < order.size(); i++) rank.put(order.get(i).binary, i);
    return rank;
  }

  // Whole lines compared with ASCII letters folded to lower case.
  static int CompareIgnoringCase(String a, String b) {
    int c = a.toLowerCase(Locale.ROOT).compareTo(b.toLowerCase(Locale.ROOT));
    return c != 0 ? c : a.compareTo(b);
  }

  static List<String> KeywordLines() {
    List<String> words = new ArrayList<>();
    for (String[] k : kKeywords) words.add(k[0]);
    words.sort(MakeReferenceFiles::CompareIgnoringCase);
    return words;
  }

  static void Write(Path file, List<String> lines) throws IOException {
    StringBuilder text = new StringBuilder();
    for (String line : lines) {
      if (!PlainAscii(line)) throw new IllegalStateException("not plain ASCII: " + line);
      text.append(line).append('\n');
    }
    Path temporary = file.resolveSibling(file.getFileName() + ".tmp");
    Files.write(temporary, text.toString().getBytes(StandardCharsets.US_ASCII));
    Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
  }
}
