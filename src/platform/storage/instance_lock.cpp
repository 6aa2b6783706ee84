// The data folder's lock: flock on the folder, which a second copy cannot replace while the
// first runs in it, and on a small file that names the process holding it.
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
  return instance_lock(-1, -1);
#else
  const std::filesystem::path file = folder / "otterglade.lock";
  const auto holder = [&file] {
    std::string pid;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return pid;
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    pid.assign(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
  };
  const auto in_use = [&] {
    const std::string pid = holder();
    error = "another copy of the game" + (pid.empty() ? "" : " (process " + pid + ")") +
            " is using the data folder \"" + folder.string() + "\"; close it first";
    return std::nullopt;
  };
  // The folder is the lock that holds: the file can be deleted and made anew by a second copy,
  // which would then lock a file the first copy no longer has.
  int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0 && ::flock(folder_fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(folder_fd);
    folder_fd = -1;
    if (why == EWOULDBLOCK) return in_use();
  }
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
  if (fd < 0) {
    error = "cannot open the lock file \"" + file.string() + "\": " + std::strerror(errno) +
            (folder_fd >= 0 ? std::string("; the folder itself is locked")
                            : std::string("; running without the one-copy guard"));
    return instance_lock(-1, folder_fd);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      // An older copy that locks only the file.
      if (folder_fd >= 0) ::close(folder_fd);
      return in_use();
    }
    error = "cannot lock \"" + file.string() + "\": " + std::strerror(why) +
            (folder_fd >= 0 ? std::string("; the folder itself is locked")
                            : std::string("; running without the one-copy guard"));
    return instance_lock(-1, folder_fd);
  }
  // Who holds it, for the message a second copy shows; the lock itself is the flock.
  // A lock file opened read-only still locks; it just cannot name us.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return instance_lock(fd, folder_fd);
#endif
}

instance_lock::instance_lock(instance_lock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_fd_(std::exchange(other.folder_fd_, -1)) {}

instance_lock& instance_lock::operator=(instance_lock&& other) noexcept {
  if (this != &other) {
    this->~instance_lock();
    fd_ = std::exchange(other.fd_, -1);
    folder_fd_ = std::exchange(other.folder_fd_, -1);
  }
  return *this;
}

instance_lock::~instance_lock() {
#ifndef OG_NO_FILE_LOCKS
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the flock
  if (folder_fd_ >= 0) ::close(folder_fd_);
#endif
}

}  // namespace platform
