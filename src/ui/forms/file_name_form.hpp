#pragma once
// TFileNameForm, "File Name": a file name typed or chosen with Browse, and
// whether it is to be made relative to the current source file.
#include <optional>

#include "insertion/insertion_forms.hpp"

class QWidget;

// Shows the dialog modal to parent, centred on it, built anew for this use
// (empty edit, box unticked), and frees it afterwards. nullopt when the
// person pressed Cancel or closed it.
std::optional<bramble::insertion::FileNameResult> ShowFileNameForm(
    QWidget* parent, const bramble::insertion::FileNameRequest& request);
