#pragma once
// The editor's modules, in the one list the main form is made of.
#include "shell/module_list.hpp"

namespace bramble::shell {

// Builds every module into list, in order, each given the roles it uses.
void AddModules(ModuleList& list, const FormRoles& roles);

}  // namespace bramble::shell
