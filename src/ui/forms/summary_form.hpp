#pragma once
// "Source Summary": the declaration lines of the source, and a way to go
// to one of them.
#include <optional>

#include "tools/source_tools.hpp"

class QWidget;

// Shows the dialog modal to parent, centred on it, and frees it afterwards.
// The line of the entry chosen with "Go to"; nullopt for OK and the close box.
std::optional<bramble::tools::SummaryResult> ShowSummaryForm(
    QWidget* parent, const bramble::tools::SummaryRequest& request);
