// The Project Settings page's behaviour: applying a record runs each
// control's change handling, but only for values that really change.
#include "shell/main_form.hpp"

namespace bramble {
namespace {

// The colour a person's system gives buttons; used for indices 16 to 255.
constexpr Rgb kButtonFace{240, 240, 240};

}  // namespace

void TMainForm::ApplySettings(const ProjectSettings& next) {
  bool changed = false;
  for (const SettingSpec& row : SettingTable()) {
    if (settings_.Value(row.field) == next.Value(row.field)) continue;
    settings_.Set(row.field, next.Value(row.field));
    changed = true;
    RunSettingEffect(row.field);
  }
  if (changed) Notify(ViewPart::kSettingsPage);
}

void TMainForm::RunSettingEffect(SettingField field) {
  switch (SpecOf(field).effect) {
    case SettingEffect::kNone:
      break;
    case SettingEffect::kCompilerOption:
      SetModified(true);
      break;
    case SettingEffect::kModify:
      SetModified(false);
      break;
    case SettingEffect::kToolbar:
      Notify(ViewPart::kToolbarVisible);
      break;
    case SettingEffect::kSmartRef:
      // The SmartRef panel and keyword marker follow these boxes once the
      // SmartRef feature is in place.
      SetModified(false);
      break;
    case SettingEffect::kColors:
      ApplyEditorColors();
      SetModified(false);
      break;
  }
}

void TMainForm::ResetProjectSettings() { ApplySettings(settings_.Reset()); }

void TMainForm::ReadProjectSettings(const std::string& path) {
  const ProjectSettingsFile file = ReadProjectSettingsFile(path);
  ApplySettings(file.settings);
  TextPage& source = Page(PageId::kSource);
  source.SetSelection(CaretPosition(source, file.caret), 0);
  source.ScrollCaretIntoView();
  UpdateCaretPanel();
  if (AutoSmartRefChecked()) SmartRefLookup();
}

void TMainForm::WriteProjectSettings(const std::string& path) {
  WriteProjectSettingsFile(path, settings_, CaretPlaceOf(Page(PageId::kSource)));
}

void TMainForm::ApplyEditorColors() {
  const auto [foreground, background] = EditorColors();
  for (TextPage* page : pages_) {
    page->SetColors(foreground.value_or(kButtonFace), background.value_or(kButtonFace));
  }
  Notify(ViewPart::kEditorColors);
}

void TMainForm::ProjectSettingChanged(SettingField field, SettingValue value) {
  ProjectSettings next = settings_;
  next.Set(field, std::move(value));
  ApplySettings(next);
}

void TMainForm::AutoSmartRefCheckBoxClick() {
  // Unchecked (0) -> grayed (2) -> checked (1) -> unchecked.
  static constexpr int32_t kNext[] = {2, 0, 1};
  const int32_t state = settings_.Number(SettingField::kAutoRef);
  ProjectSettingChanged(SettingField::kAutoRef, {kNext[state], {}});
}

}  // namespace bramble
