// Text for the renderer: the game's fonts (a Japanese face and a rounded Latin face beside it),
// their faces by size, text fitted to a box, and labels.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/text_layout.h"
#include "platform/display/render.h"
#include "platform/display/renderer_state.h"

namespace platform {

bool read_file(const std::filesystem::path& p, std::vector<char>& out) {
  std::ifstream in(p, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size));
}

namespace {

constexpr int max_fonts = 12;

// The game's font file, mapped (read where there is no mapping) once for the whole process: every
// renderer and every layout check opens its faces from these bytes. A mapping keeps only the pages
// the faces read resident, a small part of a font with thousands of glyphs. Empty when there is
// none (logged once).
std::string_view game_font(log_sink& log) {
  static const std::string_view data = [&]() -> std::string_view {
    const std::filesystem::path path = find_font(log);
    if (path.empty()) return {};
#ifndef __EMSCRIPTEN__
    if (const int fd = ::open(path.c_str(), O_RDONLY); fd >= 0) {
      struct stat st {};
      void* p = fstat(fd, &st) == 0 && st.st_size > 0
                    ? mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE,
                           fd, 0)
                    : MAP_FAILED;
      ::close(fd);
      if (p != MAP_FAILED)
        return {static_cast<const char*>(p), static_cast<std::size_t>(st.st_size)};
    }
#endif
    static std::vector<char> bytes;
    if (!read_file(path, bytes)) log.problem("font: cannot read " + path.string());
    return {bytes.data(), bytes.size()};
  }();
  return data;
}

// The Latin face's file, read once like the main font's; empty when there is none.
const std::vector<char>& latin_font_file() {
  static const std::vector<char> data = [] {
    std::vector<char> bytes;
    const std::filesystem::path path = find_latin_font();
    if (!path.empty() && !read_file(path, bytes)) bytes.clear();
    return bytes;
  }();
  return data;
}

std::string_view latin_font() {
  const std::vector<char>& f = latin_font_file();
  return {f.data(), f.size()};
}

TTF_Font* open_font(std::string_view data, int px) {
  if (data.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  // The Latin face kerns through its GPOS table, which SDL_ttf reads only in a build with
  // HarfBuzz (the desktop's, not the page's): kerning off, so both set Latin text alike.
  if (f && data.data() == latin_font_file().data()) TTF_SetFontKerning(f, 0);
  return f;
}

// The faces of a text at one size: Latin letters from the rounded Latin face, everything else
// (kana, kanji, full-width forms, symbols) from the main face. No Latin face: all from the main.
struct faces {
  TTF_Font* main = nullptr;
  TTF_Font* latin = nullptr;
};

bool latin_letter(char32_t c) {
  return c < 0x250 || (c >= 0x2018 && c <= 0x201f);  // Latin scripts, and curly quotes
}

// The code point at s[i], and its length in bytes.
char32_t code_point_at(std::string_view s, std::size_t i, std::size_t& n) {
  const auto b = static_cast<unsigned char>(s[i]);
  n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
  for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
    c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  return c;
}

// Calls f(run, latin) for each run of one face, in order.
template <class F>
void each_run(const faces& fs, std::string_view s, F&& f) {
  if (s.empty()) return;
  if (!fs.latin) {
    f(s, false);
    return;
  }
  std::size_t start = 0;
  bool current = false;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = 1;
    const char32_t c = code_point_at(s, i, n);
    const bool latin = latin_letter(c) && TTF_GlyphIsProvided(fs.latin, static_cast<Uint16>(c));
    if (i == 0) current = latin;
    if (latin != current) {
      f(s.substr(start, i - start), current);
      start = i;
      current = latin;
    }
    i += n;
  }
  f(s.substr(start), current);
}

// Latin letters are set glyph by glyph on their hinted advances: a build of SDL_ttf with
// HarfBuzz (the desktop's) and one without (the page's) then place them alike.
template <class F>
void each_latin_glyph(TTF_Font* f, std::string_view run, F&& place) {
  int pen = 0;
  for (std::size_t i = 0; i < run.size();) {
    std::size_t n = 1;
    const char32_t c = code_point_at(run, i, n);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance);
    place(c, pen);
    pen += advance;
    i += n;
  }
  place(U'\0', pen);  // the run's width
}

double run_width(TTF_Font* f, std::string_view run, bool latin) {
  int w = 0, h = 0;
  if (latin) {
    each_latin_glyph(f, run, [&](char32_t c, int pen) {
      if (!c) w = pen;
    });
  } else {
    const std::string owned(run);  // SDL_ttf wants a terminated string
    TTF_SizeUTF8(f, owned.c_str(), &w, &h);
  }
  return w;
}

double text_width(const faces& fs, std::string_view s) {
  double w = 0;
  each_run(fs, s, [&](std::string_view run, bool latin) {
    w += run_width(latin ? fs.latin : fs.main, run, latin);
  });
  return w;
}

// A text laid out in a box: the pixel size chosen and its lines.
struct fitted_text {
  int px = 0;
  std::vector<std::string> lines;
  int width = 0, height = 0;  // of the text, pixels
  int line_skip = 0;
  int first_top = 0;  // where the first line's face box starts in the text's picture
  bool fits = false;
};

// The largest size from max_px down to min_px at which the text, broken to the box's width (or
// only at its line breaks when not wrapping), fits the box; min_px with fits false when none does.
// `fs` are faces kept for measuring: their size is changed here.
fitted_text fit_text(const faces& fs, std::string_view text, int max_px, int min_px, double box_w,
                     double box_h, bool wrap, int line_px = 0, int baseline_px = 0) {
  fitted_text out;
  min_px = std::clamp(min_px, 1, max_px);
  TTF_Font* f = fs.main;
  const text_measure width_of = [&](std::string_view piece) { return text_width(fs, piece); };
  for (int px = max_px; px >= min_px; --px) {
    if (TTF_SetFontSize(f, px) != 0) break;
    if (fs.latin && TTF_SetFontSize(fs.latin, px) != 0) break;
    out.px = px;
    out.lines = platform::break_lines(text, wrap ? box_w : 1e9, width_of);
    out.width = 0;
    for (const std::string& line : out.lines)
      out.width = std::max(out.width, static_cast<int>(width_of(line)));
    const int n = static_cast<int>(out.lines.size());
    if (line_px > 0) {
      // Ruled: the picture starts at the box's top, baselines at fixed places whatever the size.
      out.line_skip = line_px;
      const int first = baseline_px > 0 ? baseline_px : TTF_FontAscent(f);
      out.first_top = first - TTF_FontAscent(f);
      out.height = n > 0 ? first + (n - 1) * line_px - TTF_FontDescent(f) : 0;
    } else {
      out.line_skip = TTF_FontLineSkip(f);
      out.first_top = 0;
      out.height = n > 0 ? (n - 1) * out.line_skip + TTF_FontHeight(f) : 0;
    }
    // Half a pixel of grace: a box sized to its text in world units must not round itself out.
    out.fits = out.width <= box_w + 0.5 && out.height <= box_h + 0.5;
    if (out.fits) break;
  }
  return out;
}

}  // namespace

TTF_Font* scene_renderer::impl::font(int px, bool latin) {
  for (auto& f : fonts)
    if (f.px == px && f.latin == latin) {
      f.used = frame;
      return f.font;
    }
  if (!font_looked_up) {
    font_looked_up = true;
    ttf_ready = TTF_Init() == 0;
    if (!ttf_ready) log.problem(std::string("font: cannot start SDL_ttf: ") + TTF_GetError());
  }
  if (!ttf_ready) return nullptr;
  const std::string_view data = latin ? latin_font() : game_font(log);
  if (data.empty()) return nullptr;
  TTF_Font*& measure = latin ? latin_measuring : measuring;
  if (!measure) measure = open_font(data, px);
  TTF_Font* f = open_font(data, px);
  if (!f) {
    log_once(std::string("font: cannot open at size ") + std::to_string(px) + ": " +
             TTF_GetError());
    return nullptr;
  }
  if (static_cast<int>(fonts.size()) >= max_fonts) {
    auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                   [](auto& a, auto& b) { return a.used < b.used; });
    TTF_CloseFont(oldest->font);
    fonts.erase(oldest);
  }
  fonts.push_back({px, f, frame, latin});
  return f;
}

// Text is rendered in its colour: a colour-modulated copy takes the software renderer's slow
// path, about ten times the cost. Alpha stays a modulation, so a fading label keeps its texture.
void scene_renderer::impl::draw_text(std::string_view text, int px, int min_px, color tint,
                                     const screen_box& b, text_align align, bool wrap,
                                     std::uint64_t owner, int line_px, int baseline_px) {
  if (text.empty() || px < 1 || tint.a <= 0) return;
  px = std::min(px, 512);
  min_px = std::clamp(min_px, 1, px);
  const int box_w = std::max(1, static_cast<int>(std::floor(b.w)));
  const int box_h = std::max(1, static_cast<int>(std::floor(b.h)));
  // Everything the texture depends on; language is in the text itself.
  key.assign(text);
  key += '\x1f';
  for (int v :
       {px, min_px, wrap ? box_w : 0, box_h, static_cast<int>(align), line_px, baseline_px}) {
    key += std::to_string(v);
    key += ',';
  }
  const SDL_Color rgb{to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), 255};
  for (std::uint8_t c : {rgb.r, rgb.g, rgb.b}) {
    key += ',';
    key += std::to_string(c);
  }
  std::string owner_key;
  if (owner) owner_key = "@" + std::to_string(owner);
  const texture_cache::entry* e = texts.get(owner ? owner_key : key);
  if (e && owner && e->content != key) e = nullptr;
  if (!e) {
    if (!font(px) || !measuring) return;
    font(px, true);  // the Latin face, when there is one
    const fitted_text fit = fit_text({measuring, latin_measuring}, text, px, min_px, box_w, box_h,
                                     wrap, line_px, baseline_px);
    const faces draw{font(fit.px), latin_measuring ? font(fit.px, true) : nullptr};
    if (!draw.main || fit.lines.empty() || fit.width <= 0) return;
    const int main_ascent = TTF_FontAscent(draw.main);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, fit.width, fit.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgb.r, rgb.g, rgb.b, 0));
    int y = fit.first_top;
    for (const std::string& line : fit.lines) {
      const int line_w = static_cast<int>(text_width(draw, line));
      int x = 0;
      if (align == text_align::center) x = (fit.width - line_w) / 2;
      if (align == text_align::right) x = fit.width - line_w;
      // Each face's run on the main face's baseline; a run after the first blends over the
      // transparent text colour, so a glyph that reaches into its neighbour's box stays whole.
      bool first_run = true;
      auto put = [&](SDL_Surface* ls, int at_x, TTF_Font* f) {
        SDL_Rect at{at_x, y + main_ascent - TTF_FontAscent(f), ls->w, ls->h};
        SDL_SetSurfaceBlendMode(ls, first_run ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        first_run = false;
        SDL_BlitSurface(ls, nullptr, s, &at);
        SDL_FreeSurface(ls);
      };
      each_run(draw, line, [&](std::string_view run, bool latin) {
        TTF_Font* f = latin ? draw.latin : draw.main;
        if (latin) {
          each_latin_glyph(f, run, [&](char32_t c, int pen) {
            if (c && c != ' ')
              if (SDL_Surface* gs = TTF_RenderGlyph32_Blended(f, c, rgb)) put(gs, x + pen, f);
          });
        } else {
          const std::string owned(run);
          if (SDL_Surface* ls = TTF_RenderUTF8_Blended(f, owned.c_str(), rgb))
            put(ls, x, f);
          else
            log_once("label: cannot draw \"" + owned + "\": " + TTF_GetError());
        }
        x += static_cast<int>(run_width(f, run, latin));
      });
      y += fit.line_skip;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    if (!t) {
      log_once("label: cannot draw \"" + std::string(text) + "\": " + SDL_GetError());
      SDL_FreeSurface(s);
      return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e = owner ? texts.put(owner_key, t, s->w, s->h, false, key) : texts.put(key, t, s->w, s->h);
    SDL_FreeSurface(s);
  }
  const double tw = e->w, th = e->h;
  double x0 = b.cx - tw / 2;
  if (align == text_align::left) x0 = b.cx - b.w / 2;
  if (align == text_align::right) x0 = b.cx + b.w / 2 - tw;
  double y0 = line_px > 0 ? b.cy - b.h / 2 : b.cy - th / 2;
  if (b.angle == 0) x0 = std::round(x0), y0 = std::round(y0);  // whole pixels: a plain copy
  SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(tw),
                static_cast<float>(th)};
  SDL_FPoint pivot{static_cast<float>(b.cx - x0), static_cast<float>(b.cy - y0)};
  copy(*e, nullptr, dst, b.angle, &pivot, SDL_FLIP_NONE, {1, 1, 1, tint.a});
}

label_layout layout_label(const label& l, double pixels_per_unit) {
  label_layout out;
  if (l.text.empty()) {
    out.fits = true;
    out.size = l.size;
    return out;
  }
  // One face for the whole process: the check runs for every label of every window.
  static log_sink quiet;
  static const faces face = [] {
    quiet.set_echo_to_stderr(false);
    if (TTF_Init() != 0) return faces{};
    return faces{open_font(game_font(quiet), 16), open_font(latin_font(), 16)};
  }();
  if (!face.main || !(pixels_per_unit > 0)) return out;
  const int px = static_cast<int>(std::lround(std::clamp(l.size * pixels_per_unit, 1.0, 512.0)));
  const double min_size = l.min_size > 0 ? std::min(l.min_size, l.size) : l.size;
  const int min_px =
      static_cast<int>(std::lround(std::clamp(min_size * pixels_per_unit, 1.0, 512.0)));
  const fitted_text fit =
      fit_text(face, l.text, px, min_px, std::max(1.0, std::floor(l.width * pixels_per_unit)),
               std::max(1.0, std::floor(l.height * pixels_per_unit)), true,
               static_cast<int>(std::lround(l.line_spacing * pixels_per_unit)),
               static_cast<int>(std::lround(l.first_baseline * pixels_per_unit)));
  out.fits = fit.fits;
  out.size = fit.px / pixels_per_unit;
  out.lines = fit.lines;
  out.width = fit.width / pixels_per_unit;
  out.height = fit.height / pixels_per_unit;
  return out;
}

bool label_fits(const label& l, double pixels_per_unit) {
  label l_at_min = l;
  l_at_min.size = l.min_size > 0 ? std::min(l.min_size, l.size) : l.size;
  l_at_min.min_size = 0;
  return layout_label(l_at_min, pixels_per_unit).fits;
}

}  // namespace platform
