// The data folder's lock: flock on a small file that names the process holding it.
#include "platform/storage/instance_lock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#if defined(__EMSCRIPTEN__) || defined(_WIN32)
#define OG_NO_FILE_LOCKS 1
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

std::optional<instance_lock> instance_lock::acquire(const std::filesystem::path& folder,
                                                    std::string& error) {
  error.clear();
#ifdef OG_NO_FILE_LOCKS
  // One page or one app sandbox holds one copy of the game.
  (void)folder;
  return instance_lock(-1);
#else
  const std::filesystem::path file = folder / "otterglade.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
  if (fd < 0) {
    error = "cannot open the lock file \"" + file.string() + "\": " + std::strerror(errno) +
            "; running without the one-copy guard";
    return instance_lock(-1);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    char holder[32] = {};
    const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    std::string pid(holder, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    ::close(fd);
    if (why == EWOULDBLOCK) {
      error = "another copy of the game" + (pid.empty() ? "" : " (process " + pid + ")") +
              " is using the data folder \"" + folder.string() + "\"; close it first";
      return std::nullopt;
    }
    error = "cannot lock \"" + file.string() + "\": " + std::strerror(why) +
            "; running without the one-copy guard";
    return instance_lock(-1);
  }
  // Who holds it, for the message a second copy shows; the lock itself is the flock.
  // A lock file opened read-only still locks; it just cannot name us.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return instance_lock(fd);
#endif
}

instance_lock::instance_lock(instance_lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

instance_lock& instance_lock::operator=(instance_lock&& other) noexcept {
  if (this != &other) {
    this->~instance_lock();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

instance_lock::~instance_lock() {
#ifndef OG_NO_FILE_LOCKS
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the flock
#endif
}

}  // namespace platform
