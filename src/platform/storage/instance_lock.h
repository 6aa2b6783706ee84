// One running copy of the game per data folder: a lock on the folder itself (and on a file in it
// that names the holder), held for the life of the process and let go by the system however the
// process ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class instance_lock {
 public:
  // Takes the lock on the folder and on "<folder>/otterglade.lock". Fails, with `error` saying
  // why and which process holds it, when another copy runs on this folder, also when the lock
  // file was deleted or replaced behind that copy's back. A folder where no lock file can be
  // made or opened is let through unlocked (its store cannot be written either), with `error`
  // set and the lock's held() false.
  static std::optional<instance_lock> acquire(const std::filesystem::path& folder,
                                              std::string& error);

  instance_lock(instance_lock&& other) noexcept;
  instance_lock& operator=(instance_lock&& other) noexcept;
  ~instance_lock();
  instance_lock(const instance_lock&) = delete;
  instance_lock& operator=(const instance_lock&) = delete;

  bool held() const { return fd_ >= 0 || folder_fd_ >= 0; }

 private:
  instance_lock(int fd, int folder_fd) : fd_(fd), folder_fd_(folder_fd) {}
  int fd_ = -1;
  int folder_fd_ = -1;
};

}  // namespace platform
