// The program as installed: --help and --version answer and exit 0, and a game copied to
// <prefix>/bin finds its pictures in <prefix>/share/otterglade/assets rather than the source tree.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game as a child process and judges it by exit status, printed text and one pixel
// of a screenshot. run merges both output streams and reads them to the end before pclose collects
// the status, so a failing check can show everything the game said. title_corner uses it to play a
// short headless script. The asset test takes that pixel before and after installing red title
// pictures beside a copied binary, so the colour tells which asset folder was used.
std::pair<int, std::string> run(const std::string& cmd) {
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  return {WEXITSTATUS(status), out};
}

TEST(installed_game, help_and_version_answer_and_exit_0) {
  auto [help_status, help] = run(std::string(OG_GAME_BINARY) + " --help");
  EXPECT_EQ(help_status, 0) << help;
  EXPECT_NE(help.find("usage: otterglade"), std::string::npos) << help;
  EXPECT_NE(help.find("--headless"), std::string::npos) << help;
  auto [version_status, version] = run(std::string(OG_GAME_BINARY) + " --version");
  EXPECT_EQ(version_status, 0) << version;
  EXPECT_EQ(version.rfind("otterglade ", 0), 0u) << version;
  // The option merely begins with --help, so this fails if options are matched by prefix; an
  // unknown one must exit with 2.
  auto [bad_status, bad] = run(std::string(OG_GAME_BINARY) + " --helpme");
  EXPECT_EQ(bad_status, 2) << bad;
}

// The title's top-left pixel when the game runs from `binary` (no OTTERGLADE_ASSETS).
SDL_Color title_corner(const fs::path& binary, const fs::path& work) {
  const fs::path script = work / "title.scn", shot = work / "title.png";
  std::ofstream(script) << "clock 2026-12-22T09:00:00Z\nlang English\nstart\nframes 2\n"
                        << "screenshot " << shot.string() << "\n";
  // Both calls share one work folder, so a leftover picture would hide a second run that wrote
  // none.
  fs::remove(shot);
  // The variable is removed for the child so that a value set for the test run cannot choose the
  // assets.
  auto [status, out] =
      run("env -u OTTERGLADE_ASSETS " + binary.string() + " --headless --data-dir " +
          (work / "data").string() + " --script " + script.string());
  EXPECT_EQ(status, 0) << out;
  SDL_Surface* s = IMG_Load(shot.c_str());
  if (!s) {
    ADD_FAILURE() << "no screenshot: " << IMG_GetError() << "\n" << out;
    return {};
  }
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, whatever
  // format the PNG loaded as.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  const auto* px = static_cast<const Uint8*>(rgba->pixels);
  const SDL_Color c{px[0], px[1], px[2], px[3]};
  SDL_FreeSurface(rgba);
  return c;
}

TEST(installed_game, finds_its_assets_beside_its_own_folder) {
  testing_support::temp_dir prefix;
  fs::create_directories(prefix.path() / "bin");
  const fs::path binary = prefix.path() / "bin" / "otterglade";
  fs::copy_file(OG_GAME_BINARY, binary);
  const fs::path work = prefix.path() / "work";
  fs::create_directories(work);

  // Not installed yet: the source tree's title.
  const SDL_Color source = title_corner(binary, work);

  // Installed assets whose title backgrounds are plain red.
  const fs::path assets = prefix.path() / "share" / "otterglade" / "assets";
  // Only the parents are made here; the recursive copy creates the last folder itself.
  fs::create_directories(assets.parent_path());
  fs::copy(fs::path(OG_TEST_DIR) / ".." / "assets", assets, fs::copy_options::recursive);
  for (const char* name : {"title_bg_en.svg", "title_bg_ja.svg"}) {
    std::ofstream(assets / "art" / name, std::ios::trunc)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"540\" height=\"960\">"
        << "<rect width=\"540\" height=\"960\" fill=\"#ff0000\"/></svg>\n";
  }
  const SDL_Color installed = title_corner(binary, work);
  EXPECT_EQ(installed.r, 255);
  EXPECT_EQ(installed.g, 0);
  EXPECT_EQ(installed.b, 0);
  // If the source title were red as well, the checks above would pass without the installed assets
  // being used.
  EXPECT_FALSE(source.r == 255 && source.g == 0 && source.b == 0) << "the source title is not red";
}

}  // namespace
