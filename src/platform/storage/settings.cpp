// Settings files.
#include "platform/storage/settings.h"

#include <cctype>

#include "platform/core/assets.h"
#include "platform/core/format.h"
#include "platform/core/log.h"

namespace platform {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

settings settings::load(const std::filesystem::path& shipped,
                        const std::filesystem::path& override_file, log_sink& log) {
  settings s;
  if (auto text = read_text_file(shipped))
    s.read(shipped, *text, log);
  else
    log.write("settings: cannot read " + shipped.string() + "; ads and links are off");
  std::error_code ec;
  if (!override_file.empty() && std::filesystem::exists(override_file, ec)) {
    if (auto text = read_text_file(override_file))
      s.read(override_file, *text, log);
    else
      log.write("settings: cannot read " + override_file.string() + "; it is ignored");
  }
  return s;
}

void settings::read(const std::filesystem::path& file, std::string_view text, log_sink& log) {
  const std::string name_of_file = file.filename().string();
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::string where = name_of_file + " line " + format_decimal(number);
    const auto eq = line.find('=');
    const std::string_view name = eq == std::string_view::npos ? line : trim(line.substr(0, eq));
    if (eq == std::string_view::npos || name.empty()) {
      log.write("settings: " + file.string() + " line " + format_decimal(number) +
                ": expected \"name = value\", got \"" + std::string(line) + "\"; line ignored");
      continue;
    }
    values_[std::string(name)] = std::string(trim(line.substr(eq + 1)));
    origins_[std::string(name)] = where;
  }
}

std::optional<std::string> settings::get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string settings::origin(std::string_view name) const {
  auto it = origins_.find(name);
  return it == origins_.end() ? std::string("no settings file") : it->second;
}

bool is_https_address(std::string_view address) {
  constexpr std::string_view scheme = "https://";
  if (address.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') return false;
  const std::string_view rest = address.substr(scheme.size());
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // No user part: "https://good.example@evil.example" must not pass for good.example.
  return !host.empty() && host.find('@') == std::string_view::npos && host.front() != '.' &&
         host.front() != ':';
}

}  // namespace platform
