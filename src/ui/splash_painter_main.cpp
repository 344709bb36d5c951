// The build's painter of the splash picture: draws it once, on the
// offscreen platform, and writes it as the bytes of a PNG file into a C++
// source the editor is built with (kStoredSplashPng), so that no start
// spends its time on the drawing and its fonts.
//
//   splash_painter FILE.cpp
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <fstream>

#include "ui/splash_picture.hpp"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: splash_painter FILE.cpp\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!DrawSplashPicture().save(&buffer, "PNG")) {
    std::fprintf(stderr, "splash_painter: the picture cannot be written as PNG\n");
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "// Written by splash_painter at build time: the splash picture as PNG.\n"
         "#include <cstddef>\n\n"
         "extern const unsigned char kStoredSplashPng[] = {";
  for (int i = 0; i < png.size(); ++i) {
    out << (i % 24 == 0 ? "\n" : "") << static_cast<unsigned>(static_cast<unsigned char>(png[i]))
        << ',';
  }
  out << "\n};\nextern const std::size_t kStoredSplashPngSize = " << png.size() << ";\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "splash_painter: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
