// Jump, rotation and path tweens on local coordinates.
#include "platform/core/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"

namespace platform {

// Animates scene objects by storing a tween's start and end values, then writing an absolute local
// position or rotation on each update. Paths are sampled once when added and afterwards walked by
// distance. Of two tweens writing the same field of one object, the later added wins.
double ease_out_quad(double t) {
  return -t * (t - 2.0);
}

vec3 catmull_rom_point(const std::vector<vec3>& pts, double u) {
  if (pts.empty()) return {};
  if (pts.size() == 1) return pts.front();
  const int segments = static_cast<int>(pts.size()) - 1;
  u = std::clamp(u, 0.0, 1.0);
  // At u = 1 the floor equals segments, so it is held to the last segment with t = 1, which lands
  // on the final point.
  const int seg = std::min(static_cast<int>(std::floor(u * segments)), segments - 1);
  const double t = u * segments - seg;
  auto at = [&](int i) { return pts[std::clamp(i, 0, segments)]; };  // ends duplicated
  const vec3 p0 = at(seg - 1), p1 = at(seg), p2 = at(seg + 1), p3 = at(seg + 2);
  const double t2 = t * t, t3 = t2 * t;
  return 0.5 * ((2.0 * p1) + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t2 +
                (3.0 * p1 - p0 - 3.0 * p2 + p3) * t3);
}

void tween_system::jump(std::uint64_t id, vec3 from, vec3 target, double height, int hops,
                        double seconds) {
  tween t;
  t.what = kind::jump;
  t.object_id = id;
  t.duration = seconds;
  t.from = from;
  t.to = target;
  t.height = height;
  t.hops = std::max(1, hops);
  tweens_.push_back(std::move(t));
}

void tween_system::rotate(std::uint64_t id, vec3 from, vec3 angles, double seconds) {
  tween t;
  t.what = kind::rotate;
  t.object_id = id;
  t.duration = seconds;
  t.from = from;
  t.to = angles;
  tweens_.push_back(std::move(t));
}

void tween_system::path(std::uint64_t id, std::vector<vec3> points, double seconds) {
  tween t;
  t.what = kind::path;
  t.object_id = id;
  t.duration = seconds;
  // Sampled densely (resolution 10 per segment) so that eased time maps to distance travelled,
  // not to curve parameter: the pop-up keeps an even speed through short and long segments.
  constexpr int resolution = 10;
  // Three points make two segments, so n is 20 with 21 samples; an empty list still gives 11,
  // which keeps samples.back() valid in update.
  const int n = std::max<int>(1, static_cast<int>(points.size()) - 1) * resolution;
  for (int i = 0; i <= n; ++i) t.samples.push_back(catmull_rom_point(points, double(i) / n));
  if (!points.empty()) t.samples.back() = points.back();
  tweens_.push_back(std::move(t));
}

namespace {

vec3 along_samples(const std::vector<vec3>& s, double f) {
  if (s.size() < 2) return s.empty() ? vec3{} : s.front();
  double total = 0;
  for (std::size_t i = 1; i < s.size(); ++i) total += length(s[i] - s[i - 1]);
  if (total <= 0) return s.back();
  double want = f * total;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const double seg = length(s[i] - s[i - 1]);
    // With steps of 1 and 3 and f = 0.5, want starts at 2; the first step leaves 1, a third of the
    // second. Zero-length steps are passed over, as they would divide by zero.
    if (want <= seg && seg > 0) return lerp(s[i - 1], s[i], want / seg);
    want -= seg;
  }
  return s.back();
}

}  // namespace

void tween_system::update(scene& s, double seconds) {
  for (auto& t : tweens_) {
    scene_object* o = s.by_id(t.object_id);
    if (!o) {
      t.duration = -1;  // owner gone
      continue;
    }
    t.elapsed += seconds;
    const double f = t.duration > 0 ? std::min(1.0, t.elapsed / t.duration) : 1.0;
    switch (t.what) {
      case kind::jump: {
        vec3 p = lerp(t.from, t.to, f);
        // With 2 hops at f = 0.25, hop is 0.5 and the arc reaches full height; at f = 0.5 hop is
        // 0, back on the straight line.
        const double hop = f * t.hops - std::floor(f * t.hops);
        if (f < 1.0) p.y += t.height * 4.0 * hop * (1.0 - hop);
        o->local.position = f < 1.0 ? p : t.to;
        break;
      }
      case kind::rotate:
        o->local.rotation = f < 1.0 ? lerp(t.from, t.to, f) : t.to;
        break;
      case kind::path:
        o->local.position = f < 1.0 ? along_samples(t.samples, ease_out_quad(f)) : t.samples.back();
        break;
    }
    // A negative duration marks the tween for removal after the loop, since erasing here would
    // break the iteration.
    if (f >= 1.0) t.duration = -1;
  }
  std::erase_if(tweens_, [](const tween& t) { return t.duration < 0; });
}

}  // namespace platform
