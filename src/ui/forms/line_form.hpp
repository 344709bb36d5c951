#pragma once
// "Go to Line Number": a spin field from 1 to the line count + 1.
#include <optional>

#include "editor/navigator.hpp"

class QWidget;

// Shows the dialog modal to parent, centred on it, and frees it afterwards;
// it starts at line 1. nullopt when the person cancelled.
std::optional<bramble::editor::GotoLineResult> ShowLineForm(
    QWidget* parent, const bramble::editor::GotoLineRequest& request);
