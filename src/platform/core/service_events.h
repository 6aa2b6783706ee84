// Events from services (advertising, sharing, the web page) handed over from the threads they
// arrive on to the frame thread, which delivers them in the frame's service-event step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

// The scene object an event is meant for. An event whose object has gone (destroyed, or its scene
// unloaded) is dropped instead of delivered. The default owner is none: always delivered.
struct service_owner {
  std::uint64_t scene_load = 0;  // which load of a scene, counted by the engine
  std::uint64_t object_id = 0;
};

// A queue any thread may post to; the frame thread takes everything posted so far.
class service_events {
 public:
  service_events();
  void post(std::function<void()> handler, service_owner owner = {});
  // Frame thread: runs, in posting order, every event posted before the call for which `alive`
  // says yes. Events posted by the handlers wait for the next call. Returns how many ran.
  template <class Alive>
  std::size_t deliver(Alive&& alive) {
    return deliver(std::forward<Alive>(alive), [](const std::function<void()>& h) { h(); });
  }
  // The same, with each handler run through `run(handler)` (the engine holds a store batch around
  // each one).
  template <class Alive, class Run>
  std::size_t deliver(Alive&& alive, Run&& run);
  // Drops everything waiting.
  void clear();

 private:
  struct event {
    std::function<void()> handler;
    service_owner owner;
  };
  bool take_waiting();  // false when nothing waits
  std::mutex mutex_;
  std::vector<event> waiting_;
  std::vector<event> delivering_;  // kept between frames so an idle frame allocates nothing
};

// The base of every service backend: the engine connects its event queue when it starts, and the
// backend posts through it from whatever thread its events arrive on.
class service_backend {
 public:
  virtual ~service_backend() = default;
  void connect(std::shared_ptr<service_events> events);
  // Disconnects only if still connected to `events` (a later engine may have taken over).
  void disconnect(const service_events* events);

 protected:
  // Any thread: `handler` runs on the frame thread in the next service-event step. Posted while
  // no engine is connected, it is dropped.
  void post_to_frame_thread(std::function<void()> handler, service_owner owner = {});

 private:
  std::mutex mutex_;
  std::shared_ptr<service_events> events_;
};

template <class Alive, class Run>
std::size_t service_events::deliver(Alive&& alive, Run&& run) {
  if (!take_waiting()) return 0;
  // A handler that throws (a programming error in a strict build) must not leave the rest behind
  // to run twice.
  struct finish {
    std::vector<event>& list;
    ~finish() { list.clear(); }
  } done{delivering_};
  std::size_t ran = 0;
  for (auto& e : delivering_) {
    if (!alive(e.owner)) continue;
    run(e.handler);
    ++ran;
  }
  return ran;
}

}  // namespace platform
