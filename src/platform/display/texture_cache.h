// The renderer's textures, kept while they fit a byte budget and dropped least recently used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Texture;

namespace platform {

// Least recently used textures under a byte budget.
class texture_cache {
 public:
  struct entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel fully opaque: copied without blending
    std::string content;  // what the texture shows, where the key names its owner instead
    // A picture held ahead of its first showing: its pixels packed, and no texture until then.
    std::vector<std::uint32_t> packed;
  };

  explicit texture_cache(std::size_t budget) : budget_(budget) {}
  ~texture_cache();
  texture_cache(const texture_cache&) = delete;
  texture_cache& operator=(const texture_cache&) = delete;

  const entry* get(const std::string& key);
  const entry* put(const std::string& key, SDL_Texture* t, int w, int h, bool opaque = false,
                   std::string content = {});
  // Held packed, counted at its packed size.
  const entry* put_packed(const std::string& key, int w, int h, bool opaque,
                          std::vector<std::uint32_t> packed);
  // The packed entry's texture, made now: its pixels go.
  const entry* attach(const std::string& key, SDL_Texture* t);
  void erase(const std::string& key);
  // Drops every texture whose key `keep` refuses.
  void erase_unless(const std::function<bool(const std::string&)>& keep);
  void clear();

  std::size_t size() const { return map_.size(); }
  // Counts every change that may move or drop an entry: an entry pointer taken when this read n
  // stays good while it still reads n.
  std::uint64_t changes() const { return changes_; }
  std::size_t packed() const;

 private:
  void trim();
  struct node {
    std::string key;
    entry value;
    std::size_t bytes;
  };
  std::size_t budget_, bytes_ = 0;
  std::uint64_t changes_ = 0;
  std::list<node> order_;  // most recently used first
  std::unordered_map<std::string, std::list<node>::iterator> map_;
};

}  // namespace platform
