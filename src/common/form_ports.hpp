#pragma once
// A role of the main form: the ports a controller reaches the outside
// through. The message boxes and dialogs, the per-command forms, the
// platform, and the settings file (opened by start-up).
#include "common/dialogs.hpp"
#include "common/forms.hpp"
#include "common/ini_file.hpp"
#include "common/platform.hpp"

namespace bramble {

class FormPorts {
 public:
  virtual Dialogs& Boxes() = 0;
  virtual Forms& CommandForms() = 0;
  virtual Platform& Host() = 0;
  // Throws std::logic_error before start-up has opened it.
  virtual IniFile& SettingsFile() = 0;

 protected:
  ~FormPorts() = default;
};

}  // namespace bramble
