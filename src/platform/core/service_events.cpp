// The service-event queue and the connection of backends to it.
#include "platform/core/service_events.h"

#include <utility>

namespace platform {

// Passes handlers from posting threads to the frame thread through two vectors: posts append to
// one under the lock, and take_waiting swaps it with the one deliver walks unlocked.
service_events::service_events() {
  delivering_.reserve(16);
}

void service_events::post(std::function<void()> handler, service_owner owner) {
  std::lock_guard lock(mutex_);
  waiting_.push_back({std::move(handler), owner});
}

bool service_events::take_waiting() {
  std::lock_guard lock(mutex_);
  if (waiting_.empty()) return false;
  // Relies on deliver having emptied delivering_; leftovers would become waiting events again.
  std::swap(waiting_, delivering_);
  return true;
}

void service_events::clear() {
  std::lock_guard lock(mutex_);
  waiting_.clear();
}

void service_backend::connect(std::shared_ptr<service_events> events) {
  std::lock_guard lock(mutex_);
  events_ = std::move(events);
}

void service_backend::disconnect(const service_events* events) {
  std::lock_guard lock(mutex_);
  if (events_.get() == events) events_.reset();
}

void service_backend::post_to_frame_thread(std::function<void()> handler, service_owner owner) {
  std::shared_ptr<service_events> events;
  {
    std::lock_guard lock(mutex_);
    // The copy keeps the queue alive if disconnect runs before the post.
    events = events_;
  }
  if (events) events->post(std::move(handler), owner);
}

}  // namespace platform
