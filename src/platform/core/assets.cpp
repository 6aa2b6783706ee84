// Asset lookup: the asset folder (installed beside the program, else the source tree), files by
// name, and the font search.
#include "platform/core/assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

#ifndef OG_SOURCE_ASSET_DIR
#error "OG_SOURCE_ASSET_DIR must name the source tree's assets folder (set by CMake)"
#endif

namespace platform {
namespace {

// Debian's Japanese fonts, rounded first (it matches the game's look).
constexpr const char* system_fonts[] = {
    "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/truetype/mplus/mplus-1c-regular.ttf",
    "/usr/share/fonts/truetype/mplus/mplus-1p-regular.ttf",
};
// Latin only: labels in Japanese come out as boxes, but English still reads.
constexpr const char* latin_fonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

// Debian's fonts-quicksand: rounded like Motoya L Maruberi, under the Open Font License.
constexpr const char* system_latin_faces[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
};

// The error_code overload turns a missing file or a denied folder into false instead of an
// exception. Symbolic links are followed, so a link to a regular file counts.
bool is_file(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Accepts a single path component: "se_tap" passes, "../se_tap" and "bgm/se_tap" do not. A NUL is
// refused because the system's file calls would end the path there and lose the extension.
bool safe_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == name.npos;
}

}  // namespace

std::filesystem::path installed_asset_dir() {
  // An installed game is <prefix>/bin/otterglade with its assets in <prefix>/share/otterglade.
  std::error_code ec;
  // This link is specific to Linux; where it cannot be read, the empty result sends asset_dir to
  // the source tree.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || program.empty()) return {};
  std::filesystem::path dir = program.parent_path() / ".." / "share" / "otterglade" / "assets";
  if (!std::filesystem::is_directory(dir, ec)) return {};
  // Resolves the ".." step, so /usr/bin/../share/otterglade/assets becomes
  // /usr/share/otterglade/assets. If that fails, the untidied path still names the same folder.
  std::filesystem::path tidy = std::filesystem::weakly_canonical(dir, ec);
  return ec ? dir : tidy;
}

std::filesystem::path asset_dir() {
  // Read on each call and ahead of the cached folder, so the variable overrides an installed game.
  // An empty value counts as unset, and the folder is not checked to exist.
  if (const char* env = std::getenv("OTTERGLADE_ASSETS"); env && *env) return env;
  // Looked up once: the program does not move while it runs.
  static const std::filesystem::path installed = installed_asset_dir();
  if (!installed.empty()) return installed;
  return OG_SOURCE_ASSET_DIR;
}

std::optional<std::filesystem::path> find_asset(std::string_view folder, std::string_view name,
                                                std::initializer_list<std::string_view> exts) {
  if (!safe_name(name)) return std::nullopt;
  const std::filesystem::path dir = asset_dir() / folder;
  // The order of exts is the priority: with {".wav", ".ogg"}, a WAV hides an OGG of the same name.
  for (std::string_view ext : exts) {
    std::filesystem::path p = dir / (std::string(name) + std::string(ext));
    if (is_file(p)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
  // Checked first because opening a directory as a stream can succeed on Linux. An empty file
  // gives an empty string, which is distinct from nullopt.
  if (!is_file(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return content;
}

std::filesystem::path find_latin_font() {
  const std::filesystem::path dir = asset_dir() / "fonts" / "latin";
  std::error_code ec;
  std::vector<std::filesystem::path> bundled;
  // A missing folder sets ec and the loop never runs, so the search moves on to the system faces.
  // The extension match is case-sensitive here, unlike in find_font.
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".ttf" && is_file(it->path())) bundled.push_back(it->path());
  // Directory order is unspecified; taking the smallest path picks the same font on every run.
  if (!bundled.empty()) return *std::min_element(bundled.begin(), bundled.end());
  for (const char* f : system_latin_faces)
    if (is_file(f)) return f;
  // An empty path means no face was found, and nothing is logged, so the caller has to test for
  // it.
  return {};
}

std::filesystem::path find_font(log_sink& log) {
  const std::filesystem::path font_dir = asset_dir() / "fonts";
  std::error_code ec;
  std::vector<std::filesystem::path> bundled;
  // Does not descend into subfolders, so the faces in fonts/latin are not candidates here.
  for (auto it = std::filesystem::directory_iterator(font_dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string ext = it->path().extension().string();
    // Lowers ASCII letters only, whatever the locale, so "Font.TTF" is accepted as well.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    if ((ext == ".ttf" || ext == ".otf") && is_file(it->path())) bundled.push_back(it->path());
  }
  if (!bundled.empty()) {
    std::sort(bundled.begin(), bundled.end());
    return bundled.front();
  }
  for (const char* f : system_fonts)
    if (is_file(f)) return f;
  // Reached only when no bundled or Japanese font exists, so the log says why Japanese labels will
  // look wrong.
  for (const char* f : latin_fonts) {
    if (is_file(f)) {
      log.write(std::string("font: no Japanese font found (put a .ttf in ") + font_dir.string() +
                " or install fonts-motoya-l-maruberi); using " + f);
      return f;
    }
  }
  log.write("font: no font found: put a .ttf in " + font_dir.string() +
            " or install fonts-motoya-l-maruberi; labels will not be drawn");
  return {};
}

}  // namespace platform
