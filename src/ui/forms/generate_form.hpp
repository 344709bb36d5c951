#pragma once
// "Generate HTML Code": whether the HTML page gets the APPLET tag alone or
// a complete listing around it, and the applet's width and height.
#include <optional>

#include "toolchain/html_page.hpp"

class QWidget;

// Shows the dialog modal to parent, centred on it, and frees it afterwards;
// every use starts from the defaults. nullopt when the person cancelled.
std::optional<bramble::toolchain::GenerateHtmlResult> ShowGenerateForm(QWidget* parent);
