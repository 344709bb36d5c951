#pragma once
// The Bookmarks help dialog: which keys set and jump to the ten bookmarks.
class QWidget;

// Shows the dialog modal to parent, centred on it, until OK closes it. It
// is built for this one showing and freed afterwards.
void ShowBookmarkForm(QWidget* parent);
