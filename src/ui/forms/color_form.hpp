#pragma once
// The colour dialog of Color Code: Qt's own colour dialog, which always
// shows its sixteen custom colours beside the basic ones.
#include <optional>

#include "insertion/insertion_forms.hpp"

class QWidget;

// Shows the dialog modal to parent, starting on the request's colour and
// custom colours; the custom colours as the person left them come back
// with the chosen colour. nullopt when the person cancelled.
std::optional<bramble::insertion::ColorResult> ShowColorForm(
    QWidget* parent, const bramble::insertion::ColorRequest& request);
