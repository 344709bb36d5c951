#pragma once
// "Reopen with Encoding": the list of the encodings a source may be in.
#include <optional>
#include <string>

#include "project/source_encoding.hpp"

class QWidget;

// Shows the form modal to parent with the encoding in use selected (the
// first when none); the shown name chosen, or nullopt when cancelled.
std::optional<std::string> ShowEncodingForm(QWidget* parent,
                                            const bramble::project::EncodingChoiceRequest& request);
