// The renderer's textures, kept while they fit a byte budget and dropped least recently used.
#include "platform/display/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace platform {

// Keeps textures and packed pixels in a recency list, with a map from key to list node, and counts
// their bytes against a budget. Putting an entry replaces any under the same key, places it at the
// front, then evicts from the back. A texture handed in is destroyed with its entry, so the cache
// must be emptied while the renderer still lives.
texture_cache::~texture_cache() {
  clear();
}

const texture_cache::entry* texture_cache::get(const std::string& key) {
  auto it = map_.find(key);
  if (it == map_.end()) return nullptr;
  // Splicing relinks the node without moving its data, so map iterators and entry pointers stay
  // valid and changes_ need not rise.
  order_.splice(order_.begin(), order_, it->second);
  return &it->second->value;
}

const texture_cache::entry* texture_cache::put(const std::string& key, SDL_Texture* t, int w, int h,
                                               bool opaque, std::string content) {
  ++changes_;
  erase(key);
  // Four bytes a pixel, whatever the texture's real format: 540x960 counts as 2,073,600.
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  order_.push_front({key, {t, w, h, opaque, std::move(content), {}}, bytes});
  map_[key] = order_.begin();
  bytes_ += bytes;
  trim();
  return &order_.front().value;
}

const texture_cache::entry* texture_cache::put_packed(const std::string& key, int w, int h,
                                                      bool opaque,
                                                      std::vector<std::uint32_t> packed) {
  ++changes_;
  erase(key);
  const std::size_t bytes = packed.size() * sizeof(std::uint32_t);
  order_.push_front({key, {nullptr, w, h, opaque, {}, std::move(packed)}, bytes});
  map_[key] = order_.begin();
  bytes_ += bytes;
  trim();
  return &order_.front().value;
}

const texture_cache::entry* texture_cache::attach(const std::string& key, SDL_Texture* t) {
  auto it = map_.find(key);
  if (it == map_.end()) return nullptr;
  ++changes_;
  node& n = *it->second;
  n.value.texture = t;
  // Swapping with an empty temporary frees the buffer now; clear() would keep its capacity.
  std::vector<std::uint32_t>().swap(n.value.packed);
  bytes_ -= n.bytes;
  n.bytes = static_cast<std::size_t>(n.value.w) * static_cast<std::size_t>(n.value.h) * 4;
  bytes_ += n.bytes;
  order_.splice(order_.begin(), order_, it->second);
  return &n.value;
}

std::size_t texture_cache::packed() const {
  return static_cast<std::size_t>(std::count_if(
      order_.begin(), order_.end(), [](const node& n) { return !n.value.texture; }));
}

void texture_cache::trim() {
  // The newest entry stays even when it alone is over budget, so put can return it: under a budget
  // of 100, entries of 60 then 150 leave the 150.
  while (bytes_ > budget_ && order_.size() > 1) {
    ++changes_;
    node& last = order_.back();
    bytes_ -= last.bytes;
    if (last.value.texture) SDL_DestroyTexture(last.value.texture);
    // The key lives in the node, so the map lookup must come before the pop.
    map_.erase(last.key);
    order_.pop_back();
  }
}

void texture_cache::erase(const std::string& key) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  ++changes_;
  bytes_ -= it->second->bytes;
  if (it->second->value.texture) SDL_DestroyTexture(it->second->value.texture);
  order_.erase(it->second);
  map_.erase(it);
}

void texture_cache::erase_unless(const std::function<bool(const std::string&)>& keep) {
  for (auto it = order_.begin(); it != order_.end();) {
    if (keep(it->key)) {
      ++it;
      continue;
    }
    ++changes_;
    bytes_ -= it->bytes;
    if (it->value.texture) SDL_DestroyTexture(it->value.texture);
    map_.erase(it->key);
    // Erasing a list node leaves the map's other iterators valid and yields the next one to test.
    it = order_.erase(it);
  }
}

void texture_cache::clear() {
  ++changes_;
  for (node& n : order_)
    if (n.value.texture) SDL_DestroyTexture(n.value.texture);
  order_.clear();
  map_.clear();
  bytes_ = 0;
}

}  // namespace platform
