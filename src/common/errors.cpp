/*
 * Builds the exceptions for failed file operations, each ending in the path, and closes messages
 * for the error box.
 */
#include "common/errors.hpp"

namespace bramble {

BrambleError CannotCreateFile(std::string_view path) {
  return BrambleError("Cannot create file " + std::string(path));
}

BrambleError CannotOpenFile(std::string_view path) {
  return BrambleError("Cannot open file " + std::string(path));
}

BrambleError UnableToWrite(std::string_view path) {
  return BrambleError("Unable to write to " + std::string(path));
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // The cast makes UTF-8 bytes from 0x80 up compare above '.', even where char is signed.
  if (text.empty() || static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace bramble
