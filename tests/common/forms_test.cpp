/*
 * Checks two ways of answering a typed form request: FormRegistry, which looks up a callable by
 * the request's type, and ScriptedDialogs, which answers from a queue filled in advance. Both are
 * called through the same typed Show, which returns an optional of the request's nested Result and
 * leaves it empty on cancel. The registry tests register callables first and then compare both the
 * returned values and what reached the form. The scripted tests queue expectations, show requests
 * in the same order and read the record back; a mismatch must appear as a test failure rather than
 * an exception.
 */
#include "common/forms.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scripted_dialogs.hpp"

namespace bramble {
namespace {

using testing::Box;
using testing::ScriptedDialogs;

struct PickNumberRequest {
  using Result = int;
  int limit;
};

struct NameResult {
  std::string first;
  std::string last;
};

struct EnterNameRequest {
  using Result = NameResult;
  std::string prompt;
};

// Shows each number form's limit, so a test sees what reached the form.
class NumberForm {
 public:
  // The limit is recorded before the cancel check, so a cancelled request leaves a trace too: 21
  // is stored and gives 42, while -1 is stored and gives nullopt.
  std::optional<int> Show(const PickNumberRequest& request) {
    limits.push_back(request.limit);
    if (request.limit < 0) return std::nullopt;  // a person pressing Cancel
    return request.limit * 2;
  }
  std::vector<int> limits;
};

TEST(FormRegistry, ShowsTheRegisteredFormAndReturnsItsResult) {
  FormRegistry forms;
  NumberForm number_form;
  // The lambda captures number_form by reference, so the form has to stay alive for as long as the
  // registry may call it.
  forms.Register<PickNumberRequest>(
      [&](const PickNumberRequest& request) { return number_form.Show(request); });
  // Showing through the base reference proves that the typed call finds the registered form
  // without knowing the concrete registry.
  Forms& port = forms;

  EXPECT_EQ(port.Show(PickNumberRequest{21}), 42);
  EXPECT_EQ(port.Show(PickNumberRequest{5}), 10);
  EXPECT_EQ(number_form.limits, (std::vector<int>{21, 5}));
}

TEST(FormRegistry, GivesNothingWhenTheFormIsCancelled) {
  FormRegistry forms;
  NumberForm number_form;
  forms.Register<PickNumberRequest>(
      [&](const PickNumberRequest& request) { return number_form.Show(request); });
  EXPECT_EQ(forms.Show(PickNumberRequest{-1}), std::nullopt);
  // The recorded -1 separates a form that was shown and cancelled from one that was never reached,
  // since both could end in nullopt.
  EXPECT_EQ(number_form.limits, std::vector<int>{-1});
}

TEST(FormRegistry, ThrowsLogicErrorForARequestNobodyRegistered) {
  FormRegistry forms;
  EXPECT_FALSE(forms.Has(typeid(PickNumberRequest)));
  EXPECT_THROW(forms.Show(PickNumberRequest{1}), std::logic_error);

  // Registering one form does not make another request type reach it.
  NumberForm number_form;
  forms.Register<PickNumberRequest>(
      [&](const PickNumberRequest& request) { return number_form.Show(request); });
  EXPECT_TRUE(forms.Has(typeid(PickNumberRequest)));
  EXPECT_FALSE(forms.Has(typeid(EnterNameRequest)));
  EXPECT_THROW(forms.Show(EnterNameRequest{"Name:"}), std::logic_error);
  // The failed lookup for the name request must not fall back to the only form there is, so that
  // form has seen nothing.
  EXPECT_TRUE(number_form.limits.empty());
}

TEST(FormRegistry, KeepsTwoRequestTypesApart) {
  FormRegistry forms;
  NumberForm number_form;
  std::vector<std::string> prompts;
  forms.Register<PickNumberRequest>(
      [&](const PickNumberRequest& request) { return number_form.Show(request); });
  // The return type is spelled out because the two returns, nullopt and a NameResult, would
  // otherwise deduce different types and not compile.
  forms.Register<EnterNameRequest>(
      [&](const EnterNameRequest& request) -> std::optional<NameResult> {
        prompts.push_back(request.prompt);
        if (request.prompt.empty()) return std::nullopt;
        return NameResult{"Ada", "Lovelace"};
      });

  const std::optional<NameResult> name = forms.Show(EnterNameRequest{"Your name:"});
  // A fatal assertion stops the test here, so the dereferences below never touch an empty
  // optional.
  ASSERT_TRUE(name);
  EXPECT_EQ(name->first, "Ada");
  EXPECT_EQ(name->last, "Lovelace");
  EXPECT_EQ(forms.Show(PickNumberRequest{3}), 6);
  EXPECT_EQ(forms.Show(EnterNameRequest{""}).has_value(), false);

  EXPECT_EQ(prompts, (std::vector<std::string>{"Your name:", ""}));
  EXPECT_EQ(number_form.limits, std::vector<int>{3});
}

TEST(FormRegistry, ALaterRegistrationReplacesTheEarlierForm) {
  FormRegistry forms;
  forms.Register<PickNumberRequest>([](const PickNumberRequest&) { return std::optional(1); });
  forms.Register<PickNumberRequest>([](const PickNumberRequest&) { return std::optional(2); });
  EXPECT_EQ(forms.Show(PickNumberRequest{0}), 2);
}

TEST(ScriptedForms, ReturnTheQueuedResultAndRecordTheRequest) {
  ScriptedDialogs dialogs;
  // Answers are queued in the order the requests will come, and each ExpectForm names the request
  // type that may take its answer.
  dialogs.ExpectForm<PickNumberRequest>(7).ExpectForm<EnterNameRequest>(
      NameResult{"Grace", "Hopper"});
  Forms& forms = dialogs;

  EXPECT_EQ(forms.Show(PickNumberRequest{10}), 7);
  const std::optional<NameResult> name = forms.Show(EnterNameRequest{"Who?"});
  ASSERT_TRUE(name);
  EXPECT_EQ(name->last, "Hopper");

  const std::vector<PickNumberRequest> numbers = dialogs.FormRequests<PickNumberRequest>();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].limit, 10);
  const std::vector<EnterNameRequest> names = dialogs.FormRequests<EnterNameRequest>();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].prompt, "Who?");
  // Holds only once both queued answers have been used up; a leftover would mean that an expected
  // form was never shown.
  EXPECT_TRUE(dialogs.AllAnswered());
}

TEST(ScriptedForms, AQueuedCancelComesBackAsNothing) {
  ScriptedDialogs dialogs;
  dialogs.ExpectForm<PickNumberRequest>(std::nullopt);
  EXPECT_EQ(dialogs.Show(PickNumberRequest{4}), std::nullopt);
  EXPECT_EQ(dialogs.FormRequests<PickNumberRequest>().size(), 1u);
}

TEST(ScriptedForms, AFormOfAnotherTypeThanTheQueuedOneFailsTheTest) {
  ScriptedDialogs dialogs;
  dialogs.ExpectForm<PickNumberRequest>(7);
  // Starting with a value makes the later check meaningful: only an assignment from Show can have
  // emptied it. EXPECT_NONFATAL_FAILURE passes if the statement raises exactly one non-fatal
  // failure containing the given text.
  std::optional<NameResult> name = NameResult{"not", "touched"};
  EXPECT_NONFATAL_FAILURE(name = dialogs.Show(EnterNameRequest{"Who?"}), "expected the form of");
  EXPECT_EQ(name.has_value(), false);
  // The request still shows up in the record, so the test can see what was asked.
  EXPECT_EQ(dialogs.FormRequests<EnterNameRequest>().size(), 1u);
  // The queued type gets no record of its own: requests are filed under the type that was actually
  // shown.
  EXPECT_TRUE(dialogs.FormRequests<PickNumberRequest>().empty());
}

TEST(ScriptedForms, AFormNobodyExpectedFailsTheTest) {
  ScriptedDialogs dialogs;
  EXPECT_NONFATAL_FAILURE(dialogs.Show(PickNumberRequest{1}), "unexpected form box");
}

TEST(ScriptedForms, BoxesAndFormsAnswerFromOneQueueInOrder) {
  ScriptedDialogs dialogs;
  // An info box returns no answer but still takes a place in the queue, so it must be expected in
  // its turn like the others.
  dialogs.ExpectInfo()
      .ExpectForm<PickNumberRequest>(3)
      .ExpectConfirm(ConfirmAnswer::kNo)
      .ExpectForm<PickNumberRequest>(9);

  dialogs.Info("first");
  EXPECT_EQ(dialogs.Show(PickNumberRequest{1}), 3);
  EXPECT_EQ(dialogs.Confirm("c", "d", "q"), ConfirmAnswer::kNo);
  EXPECT_EQ(dialogs.Show(PickNumberRequest{2}), 9);
  EXPECT_TRUE(dialogs.AllAnswered());

  // The size is asserted fatally because the indexing below would run past the end of a shorter
  // record.
  ASSERT_EQ(dialogs.Shown().size(), 4u);
  EXPECT_EQ(dialogs.Shown()[0].box, Box::kInfo);
  EXPECT_EQ(dialogs.Shown()[1].box, Box::kForm);
  EXPECT_EQ(dialogs.Shown()[2].box, Box::kConfirm);
  EXPECT_EQ(dialogs.Shown()[3].box, Box::kForm);
}

TEST(ScriptedForms, AFormWhereABoxIsQueuedFailsAndSoDoesTheReverse) {
  {
    // Each direction gets its own dialogs object, so the failed expectation of the first block
    // cannot influence the second.
    ScriptedDialogs dialogs;
    dialogs.ExpectInfo();
    EXPECT_NONFATAL_FAILURE(dialogs.Show(PickNumberRequest{1}), "expected a info box, got form");
  }
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectForm<PickNumberRequest>(3);
    EXPECT_NONFATAL_FAILURE(dialogs.Info("hello"), "expected a form box, got info");
  }
}

}  // namespace
}  // namespace bramble
