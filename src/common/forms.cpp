/*
 * Dispatches each form request to its handler by the exact type the std::any holds.
 */
#include "common/forms.hpp"

#include <stdexcept>
#include <string>

namespace bramble {

std::any FormRegistry::ShowForm(const std::any& request) {
  const auto it = handlers_.find(std::type_index(request.type()));
  // An empty request has type void, which Register cannot accept, so it throws too.
  if (it == handlers_.end()) {
    throw std::logic_error(std::string("No form is registered for ") + request.type().name());
  }
  return it->second(request);
}

}  // namespace bramble
