// Test helper: a store file in a fresh folder of its own.
#include "support/store_files.h"

#include <stdlib.h>

#include <system_error>

namespace testing_support {

// Gives each test its own new folder with a path for a store file in it, and removes the folder
// afterwards.
store_file_test::store_file_test() {
  // mkdtemp replaces the X's in place, so this must be a writable array.
  char pattern[] = "/tmp/og-store-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  dir_ = pattern;
  path_ = dir_ / "store.db";
  log_.set_echo_to_stderr(false);
}

store_file_test::~store_file_test() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::vector<std::string> store_file_test::lines_with(std::string_view part) {
  // Lines are gathered in seen_, so a search also covers those taken by earlier calls.
  for (auto& l : log_.take_recent()) seen_.push_back(std::move(l));
  std::vector<std::string> found;
  for (const auto& l : seen_)
    if (l.find(part) != std::string::npos) found.push_back(l);
  return found;
}

}  // namespace testing_support
