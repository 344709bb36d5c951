// The page the logic tests run on, held to the same contract as the page
// the window shows.
#include "common/memory_page.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/text_page_contract.hpp"

namespace {

using bramble::MemoryPage;
using bramble::testing::TextPageContract;
using bramble::testing::TextPageFactory;

TextPageFactory MemoryPageFactory() {
  return {
      .name = "MemoryPage",
      .make_page = [] { return std::make_unique<MemoryPage>(); },
      .set_clipboard_text = [](const std::string& text) { MemoryPage::Clipboard() = text; },
      .clipboard_text = [] { return MemoryPage::Clipboard(); },
      .clear_clipboard = [] { MemoryPage::Clipboard().clear(); },
      .settle = {},
  };
}

INSTANTIATE_TEST_SUITE_P(MemoryPage, TextPageContract, ::testing::Values(MemoryPageFactory()),
                         bramble::testing::TextPageFactoryName);

}  // namespace
