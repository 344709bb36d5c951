#pragma once
// The splash's picture: drawn for the program by the build, which compiles
// it into the editor as the bytes of a PNG file (splash_painter, see
// src/ui/CMakeLists.txt), so a start only reads it; drawn at start-up only
// where the stored one cannot be read.
#include <QImage>
#include <cstddef>

inline constexpr int kSplashPictureWidth = 463;
inline constexpr int kSplashPictureHeight = 309;

// The picture drawn now, in whatever fonts the system gives for its
// families.
QImage DrawSplashPicture();
// The picture the build drew; a null image when its bytes are no picture
// of the picture's size. Part of the editor only, not of splash_painter.
QImage StoredSplashPicture();

// The PNG bytes splash_painter wrote, in the editor's generated
// splash_picture_data.cpp.
extern const unsigned char kStoredSplashPng[];
extern const std::size_t kStoredSplashPngSize;
