// Deferred calls by operation name and suspended routines, on game time.
#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"

namespace platform {

class behaviour;
class scene;

class scheduler {
 public:
  explicit scheduler(const double& game_time) : now_(game_time) {}
  ~scheduler();
  scheduler(const scheduler&) = delete;
  scheduler& operator=(const scheduler&) = delete;

  // Runs `operation` of `b` after `delay` seconds. Several calls of one name may be pending.
  void invoke(behaviour& b, std::string_view operation, double delay);
  // Destroys the object `object_id` after `delay` seconds.
  void destroy_later(std::uint64_t object_id, double delay);

  void start(routine r, std::uint64_t owner_object);
  void resume_after(routine::handle h, double seconds);
  void resume_next_frame(routine::handle h);

  // Runs everything due by now: calls due in the same frame in the order they were scheduled.
  // Calls and routines of objects no longer in `s` are dropped.
  void run_due(scene& s);

  // Drops everything (scene teardown).
  void clear();
  std::size_t pending() const { return queue_.size(); }

 private:
  enum class kind : std::uint8_t { call, destroy, resume };
  struct entry {
    double due;
    std::uint64_t seq;
    std::uint64_t object_id;
    kind what;
    behaviour* target;  // valid while object_id is alive
    std::string operation;
    routine::handle coroutine;
  };
  struct later {
    bool operator()(const entry& a, const entry& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  void push(entry e);
  void resume(scene& s, routine::handle h);

  const double& now_;
  std::uint64_t next_seq_ = 0;
  std::priority_queue<entry, std::vector<entry>, later> queue_;
  std::vector<entry> due_;              // reused each frame so an idle frame allocates nothing
  std::vector<routine::handle> owned_;  // every live coroutine, destroyed on clear
};

}  // namespace platform
