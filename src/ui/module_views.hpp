#pragma once
// The window's side of the modules' own view parts. Each module that shows
// state of its own has one row here: a function that registers the
// renderer of each of its parts with the window's router. The window
// routes the form's own parts (common/view_sink.hpp) and then runs every
// row, so a module's window part is its renderer, in a file of its own or
// among those below, and its row.
#include <span>

#include "ui/view_router.hpp"

class MainWindow;

struct ModuleViews {
  const char* module;  // whose parts: the controller, for a reader
  void (*install)(ViewRouter& router, MainWindow& window);
};

// Every row, in no order that matters: each part has one renderer.
std::span<const ModuleViews> ModuleViewTable();
