#pragma once
// Errors that leave a command. Every exception carries the exact text a
// person sees in the error box; the dispatcher adds the closing full stop.
#include <stdexcept>
#include <string>
#include <string_view>

namespace bramble {

class BrambleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The platform's file errors, worded as the editor reports them.
BrambleError CannotCreateFile(std::string_view path);
BrambleError CannotOpenFile(std::string_view path);
BrambleError UnableToWrite(std::string_view path);

// The error box shows the message followed by a full stop unless it already
// ends in a character that sorts at or below the full stop ("!", ")", " ").
std::string ErrorBoxText(std::string_view message);

}  // namespace bramble
