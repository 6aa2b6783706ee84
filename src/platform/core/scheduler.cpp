// Deferred calls and routines: a heap on (due time, scheduling order), run once per frame.
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"

namespace platform {

scheduler::~scheduler() {
  clear();
}

void scheduler::push(entry e) {
  e.seq = next_seq_++;
  queue_.push(std::move(e));
}

void scheduler::invoke(behaviour& b, std::string_view operation, double delay) {
  if (!b.operations().has(operation)) {
    b.engine().programming_error("invoke of unknown operation \"" + std::string(operation) +
                                 "\" on object \"" + b.object().name() +
                                 "\": publish it in the class's operation table");
    return;
  }
  push({now_ + std::max(0.0, delay),
        0,
        b.object().id(),
        kind::call,
        &b,
        std::string(operation),
        {}});
}

void scheduler::destroy_later(std::uint64_t object_id, double delay) {
  push({now_ + std::max(0.0, delay), 0, object_id, kind::destroy, nullptr, {}, {}});
}

void scheduler::start(routine r, std::uint64_t owner_object) {
  routine::handle h = r.release();
  h.promise().owner_scheduler = this;
  h.promise().owner_object = owner_object;
  owned_.push_back(h);
  h.resume();
  if (h.done()) {
    owned_.erase(std::find(owned_.begin(), owned_.end(), h));
    auto failure = h.promise().failure;
    h.destroy();
    if (failure) std::rethrow_exception(failure);
  }
}

void scheduler::resume_after(routine::handle h, double seconds) {
  push({now_ + std::max(0.0, seconds), 0, h.promise().owner_object, kind::resume, nullptr, {}, h});
}

void scheduler::resume_next_frame(routine::handle h) {
  // Due "now" but entered after this frame's due calls were collected, so it runs next frame.
  push({now_, 0, h.promise().owner_object, kind::resume, nullptr, {}, h});
}

void scheduler::resume(scene& s, routine::handle h) {
  (void)s;
  h.resume();
  if (!h.done()) return;
  owned_.erase(std::find(owned_.begin(), owned_.end(), h));
  auto failure = h.promise().failure;
  h.destroy();
  if (failure) std::rethrow_exception(failure);
}

void scheduler::run_due(scene& s) {
  due_.clear();
  while (!queue_.empty() && queue_.top().due <= now_) {
    due_.push_back(std::move(const_cast<entry&>(queue_.top())));
    queue_.pop();
  }
  // The heap gives due-time order; the rule is scheduling order among everything due this frame.
  std::sort(due_.begin(), due_.end(), [](const entry& a, const entry& b) { return a.seq < b.seq; });
  for (auto& e : due_) {
    // Each due call is an action of its own: its saves commit together when it returns.
    key_value_store::batch action(s.engine().store());
    scene_object* obj = s.by_id(e.object_id);
    switch (e.what) {
      case kind::call:
        if (obj) e.target->call(e.operation);
        break;
      case kind::destroy:
        if (obj) s.destroy(*obj);
        break;
      case kind::resume:
        if (obj) {
          resume(s, e.coroutine);
        } else {
          owned_.erase(std::find(owned_.begin(), owned_.end(), e.coroutine));
          e.coroutine.destroy();
        }
        break;
    }
  }
  due_.clear();
}

void scheduler::clear() {
  while (!queue_.empty()) queue_.pop();
  due_.clear();
  for (auto h : owned_) h.destroy();
  owned_.clear();
}

}  // namespace platform
