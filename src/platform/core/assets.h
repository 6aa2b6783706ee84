// Where the game's files live: the asset folder, pictures and sounds by name, and the label font.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class log_sink;

// OTTERGLADE_ASSETS when set; else share/otterglade/assets beside the program's bin/ folder (an
// installed game); else the source tree's assets folder (a development build).
std::filesystem::path asset_dir();
// The installed assets folder, or empty when the program is not installed.
std::filesystem::path installed_asset_dir();

// assets/<folder>/<name><ext> for the first extension that exists, or nullopt. Names that would
// leave the folder ("../x", "a/b", empty) are refused.
std::optional<std::filesystem::path> find_asset(std::string_view folder, std::string_view name,
                                                std::initializer_list<std::string_view> exts);

// The whole content of a file, bytes as they are; nullopt when it is missing or cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

// A font that has Japanese and Latin letters: assets/fonts/*.ttf, else a system font. Logs which
// fonts it tried and returns an empty path when none exists.
std::filesystem::path find_font(log_sink& log);

// The rounded Latin face drawn for Latin letters beside the Japanese one: assets/fonts/latin/*.ttf,
// else Debian's Quicksand. Empty when there is none: the main font draws Latin letters too.
std::filesystem::path find_latin_font();

}  // namespace platform
