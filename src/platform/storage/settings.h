// The game's settings: "name = value" lines in a file shipped with the assets, overridden one name
// at a time by a file of the same form in the data folder. '#' starts a comment line.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class log_sink;

class settings {
 public:
  // Reads `shipped`, then `override_file` when it exists. A missing shipped file, an unreadable
  // file and a line that is not "name = value" are logged with the file and line; what could be
  // read stands. A UTF-8 byte-order mark opening a file is skipped. A name in `override_file`
  // that the shipped file does not give is logged with the nearest name it does give, and ignored.
  static settings load(const std::filesystem::path& shipped,
                       const std::filesystem::path& override_file, log_sink& log);

  // The value, or nullopt when no file gives the name.
  std::optional<std::string> get(std::string_view name) const;
  void set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  // Where a name's value came from ("settings.ini line 3"), for error messages.
  std::string origin(std::string_view name) const;

 private:
  void read(const std::filesystem::path& file, std::string_view text, log_sink& log,
            const std::map<std::string, std::string, std::less<>>* known);
  std::map<std::string, std::string, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> origins_;
};

// A value from a settings file as a log line may show it: control bytes and backslashes escaped
// ("\n", "\x01", "\\"), and cut after 200 characters with "..." (a file may hold anything, a
// line of a gigabyte too).
std::string shown_setting_value(std::string_view value);

// Whether `address` is an absolute https address with a host: "https://host[/...]". Anything else
// (http:, javascript:, file:, a bare path, spaces or control characters) is not.
bool is_https_address(std::string_view address);

}  // namespace platform
