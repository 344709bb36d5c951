#pragma once
// Routes the logic's "this part changed" to the renderer registered for
// that part. Each piece of the window registers the parts it shows, so a
// new module's parts need no central switch.
#include <functional>
#include <string_view>
#include <unordered_map>

#include "common/view_sink.hpp"

class ViewRouter {
 public:
  // One renderer per part; registering a part twice replaces the first.
  void On(bramble::ViewPart part, std::function<void()> render) {
    renderers_[part.name] = std::move(render);
  }
  // A part no piece of the window shows is nothing to render.
  void Render(bramble::ViewPart part) const {
    const auto it = renderers_.find(part.name);
    if (it != renderers_.end()) it->second();
  }
  bool Handles(bramble::ViewPart part) const { return renderers_.count(part.name) != 0; }

 private:
  std::unordered_map<std::string_view, std::function<void()>> renderers_;
};
