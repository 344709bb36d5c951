#pragma once
// How paths cross between the logic, which holds them as the file system's
// bytes, and Qt, which holds text. A person reads a name as the pages read
// text: UTF-8 where the bytes are valid UTF-8, else Latin-1, so a legacy
// name shows its letters rather than replacement marks. Qt's own file
// classes and dialogs code names as UTF-8 whatever the bytes; a path handed
// to them, or coming back from them, uses their coding.
#include <QString>
#include <string>
#include <string_view>

// Text of a path (or of a caption built around one) for a person to read.
QString FileNameText(std::string_view bytes);

// A path as Qt's file classes and dialogs take it.
QString PathForQt(std::string_view bytes);

// The bytes of a path chosen in a file dialog. A name whose bytes are no
// valid text reaches Qt with replacement characters in it, and coding that
// text back gives bytes of another name; so where the coded path names no
// file, each such part is matched with the one entry of its folder that
// reads the same. Without exactly one such entry the coded path stands.
std::string ChosenPathBytes(const QString& path);
