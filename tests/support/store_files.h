// Test helper: a store file in a fresh folder of its own, and a quiet log whose lines a test can
// look through.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace testing_support {

class store_file_test : public ::testing::Test {
 protected:
  store_file_test();
  ~store_file_test() override;

  // Log lines so far that contain `part`.
  std::vector<std::string> lines_with(std::string_view part);

  std::filesystem::path dir_, path_;  // the folder, and "store.db" in it
  platform::log_sink log_;
  std::vector<std::string> seen_;  // every log line taken so far
};

}  // namespace testing_support
