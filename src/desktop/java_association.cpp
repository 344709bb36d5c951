#include "desktop/java_association.hpp"

namespace bramble::desktop {
namespace {

constexpr const char* kJavaExtension = ".java";

}  // namespace

JavaAssociation::JavaAssociation(StatusFeedback& feedback, FormPorts& ports, MenuCommands& menus)
    : feedback_(feedback), ports_(ports), menus_(menus) {
  get_shell_ext_.SetExtension(kJavaExtension);
  set_shell_ext_.SetExtension(kJavaExtension);
  set_shell_ext_.SetExtDescription(kBrambleDesktopId);
  set_shell_ext_.SetFileDescription("Java Source Code");
  set_shell_ext_.SetParamString("%f");
  set_shell_ext_.SetProgramName("Bramble");
}

CommandRows JavaAssociation::Commands() {
  return {Row(kAssociateItem, this, &JavaAssociation::AssociateJavaFilesWithBramble1Click)};
}

bool JavaAssociation::FindPlaces() {
  // Both stand for the editor as it runs now: a moved executable is
  // another program than the one registered.
  const std::string self = ports_.Host().ExecutablePath();
  get_shell_ext_.SetSelfPath(self);
  get_shell_ext_.SetOpenWithMe(true);
  set_shell_ext_.SetSelfPath(self);
  const auto places = UserAssociationPlaces(ports_.Host().ConfigFolder());
  if (!places) return false;
  get_shell_ext_.SetPlaces(*places);
  set_shell_ext_.SetPlaces(*places);
  return true;
}

void JavaAssociation::CheckAssociation() {
  // An installed entry is the package's, written as the package sees fit
  // (its Exec finds the program along PATH): the default naming it is what
  // associating does, so that alone counts. The user's own entry is the
  // one associating writes, and must be it in all four values.
  const bool same = FindPlaces() && get_shell_ext_.ReadAssociation() &&
                    get_shell_ext_.ExtDescription() == set_shell_ext_.ExtDescription() &&
                    (get_shell_ext_.ReadInstalledEntry() ||
                     (get_shell_ext_.FileDescription() == set_shell_ext_.FileDescription() &&
                      get_shell_ext_.OpenWith() == set_shell_ext_.OpenWith() &&
                      get_shell_ext_.ParamString() == set_shell_ext_.ParamString()));
  menus_.SetChecked(kAssociateItem, same);
  feedback_.Notify(bramble::view::kMenus);
}

void JavaAssociation::AssociateJavaFilesWithBramble1Click() {
  const bool associate = !menus_.Checked(kAssociateItem);
  menus_.SetChecked(kAssociateItem, associate);
  feedback_.Notify(bramble::view::kMenus);
  if (FindPlaces()) {
    if (associate) {
      set_shell_ext_.WriteAssociation();
    } else {
      set_shell_ext_.RemoveAssociation();
    }
  }
  ports_.Boxes().Info(kAssociationInfo);
}

}  // namespace bramble::desktop
