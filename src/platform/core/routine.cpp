// Routine ownership and the two awaitables.
#include "platform/core/routine.h"

#include "platform/core/scheduler.h"

namespace platform {

routine& routine::operator=(routine&& o) noexcept {
  // Self-assignment must leave the handle alone, or the frame would be destroyed and then kept.
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

routine::~routine() {
  if (h_) h_.destroy();
}

// Reads the scheduler from the promise, so owner_scheduler must be set before the first resume.
void wait_seconds::await_suspend(routine::handle h) const {
  h.promise().owner_scheduler->resume_after(h, seconds);
}

void next_frame::await_suspend(routine::handle h) const {
  h.promise().owner_scheduler->resume_next_frame(h);
}

}  // namespace platform
