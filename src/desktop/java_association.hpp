#pragma once
// Opening Java sources with Bramble from the desktop: the Options item
// "&Associate Java Files with Bramble" registers the editor as the program
// for text/x-java, or removes that registration again, and start-up shows
// whether the registration is exactly the editor's own. An installed
// editor's package ships its desktop entry: then only the default is set.
#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/menu_commands.hpp"
#include "common/status_feedback.hpp"
#include "desktop/shell_ext.hpp"

namespace bramble::desktop {

inline constexpr const char* kAssociateItem = "AssociateJavaFilesWithBramble1";
// The editor's desktop ID: the file in the applications folder.
inline constexpr const char* kBrambleDesktopId = "bramble.desktop";
inline constexpr const char* kAssociationInfo =
    "On some systems, changes might not take effect immediately, it is recommended that your "
    "system is rebooted!";

class JavaAssociation {
 public:
  JavaAssociation(StatusFeedback& feedback, FormPorts& ports, MenuCommands& menus);

  CommandRows Commands();

  // Start-up: the item is checked when the registration read back equals
  // the one the editor writes in all four values, letter case included,
  // or when the default names the installed bramble.desktop and the user
  // has no entry of that name to hide it; unchecked when any differs or
  // reading fails.
  void CheckAssociation();
  // Toggles the item; checked writes the registration, unchecked removes
  // it. Failures are not reported: the next start shows the true state.
  // The information box follows every use.
  void AssociateJavaFilesWithBramble1Click();

  const TShellExt& GetShellExt() const { return get_shell_ext_; }
  const TShellExt& SetShellExt() const { return set_shell_ext_; }

 private:
  // The user's folders as the environment gives them now; false when
  // there is no home to find them in.
  bool FindPlaces();

  StatusFeedback& feedback_;
  FormPorts& ports_;
  MenuCommands& menus_;
  TShellExt get_shell_ext_;
  TShellExt set_shell_ext_;
};

}  // namespace bramble::desktop
