#pragma once
// The small forms of single commands (go to line, jar maker, HTML page,
// ...). A form is described by a plain request struct that names its
// result type:
//
//   struct GotoLineRequest {
//     using Result = GotoLineResult;
//     int line_count;
//   };
//
// The command calls forms.Show(request) and gets the result, or nullopt
// when the person cancelled. The window registers one Qt form per request
// type, and a test queues the result it wants, so a new form needs neither
// a new method here nor one in the window's dialog class.
#include <any>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace bramble {

class Forms {
 public:
  virtual ~Forms() = default;

  // A request passed as a temporary moves into the form instead of being
  // copied: a summary's request holds every declaration of the source.
  template <typename Request, typename Plain = std::remove_cvref_t<Request>>
  std::optional<typename Plain::Result> Show(Request&& request) {
    std::any result = ShowForm(std::any(std::forward<Request>(request)));
    if (!result.has_value()) return std::nullopt;
    return std::any_cast<typename Plain::Result>(std::move(result));
  }

 protected:
  // request holds one request struct; the answer holds its Result, or
  // nothing when the form was cancelled.
  virtual std::any ShowForm(const std::any& request) = 0;
};

// Forms by the type of their request: the window registers each form once.
class FormRegistry : public Forms {
 public:
  template <typename Request>
  using Handler = std::function<std::optional<typename Request::Result>(const Request&)>;

  template <typename Request>
  void Register(Handler<Request> show) {
    handlers_[std::type_index(typeid(Request))] = [show = std::move(show)](const std::any& any) {
      std::optional<typename Request::Result> result = show(std::any_cast<const Request&>(any));
      return result ? std::any(std::move(*result)) : std::any();
    };
  }
  bool Has(const std::type_info& request_type) const {
    return handlers_.count(std::type_index(request_type)) != 0;
  }

 protected:
  // Throws std::logic_error for a request no form was registered for: a
  // command that reaches for a missing form is a programming error.
  std::any ShowForm(const std::any& request) override;

 private:
  std::unordered_map<std::type_index, std::function<std::any(const std::any&)>> handlers_;
};

}  // namespace bramble
