// Test helper: a log file's text with the UTC time that opens each of its lines taken off.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace testing_support {

// The file's bytes, each line without its leading "YYYY-MM-DDTHH:MM:SSZ "; a line without one is
// left whole, so that a test comparing texts sees it.
inline std::string log_text_without_times(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  static const std::regex time_prefix(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ )");
  std::string out, line;
  const std::string text = s.str();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::smatch m;
    if (std::regex_search(line, m, time_prefix)) line = line.substr(m.length());
    out += line;
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace testing_support
