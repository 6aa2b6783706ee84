// The kill harness: plays the game headless in a child process (taps, purchases, fevers, time away,
// restarts, progress loads), kills it with SIGKILL at a random moment, and checks that the store it leaves opens
// cleanly and holds exactly one of the states the child committed.
//
//   kill_harness [--kills N] [--seed S] [--dir DIR] [--min-ms A] [--max-ms B]
//
// The child reports each commit to the parent over a pipe twice: the values just before the
// transaction begins, and a mark once it is on disk. After a kill the file must equal the last
// committed values, or the values of a commit that was under way.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game_app.h"
#include "platform/storage/instance_lock.h"
#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "scenario_runner.h"

namespace {

namespace fs = std::filesystem;
using platform::store_value;
using platform::store_values;

// ------------------------------------------------------------------------------------------------
// The pipe: 'P' + length + values (a commit begins), 'C' (it is on disk).
// ------------------------------------------------------------------------------------------------

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

std::string encode(const store_values& values) {
  std::string body;
  for (const auto& [key, value] : values) {
    put_u32(body, static_cast<std::uint32_t>(key.size()));
    body += key;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      body += 'i';
      put_u32(body, static_cast<std::uint32_t>(*i));
    } else {
      const std::string& t = std::get<std::string>(value);
      body += 't';
      put_u32(body, static_cast<std::uint32_t>(t.size()));
      body += t;
    }
  }
  std::string message = "P";
  put_u32(message, static_cast<std::uint32_t>(body.size()));
  return message + body;
}

class reader {
 public:
  explicit reader(std::string_view s) : s_(s) {}
  bool u32(std::uint32_t& v) {
    if (s_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= std::uint32_t(static_cast<unsigned char>(s_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool bytes(std::size_t n, std::string& out) {
    if (s_.size() - at_ < n) return false;
    out.assign(s_.substr(at_, n));
    at_ += n;
    return true;
  }
  bool done() const { return at_ == s_.size(); }

 private:
  std::string_view s_;
  std::size_t at_ = 0;
};

std::optional<store_values> decode(std::string_view body) {
  store_values values;
  reader r(body);
  while (!r.done()) {
    std::uint32_t n = 0, v = 0;
    std::string key, type, text;
    if (!r.u32(n) || !r.bytes(n, key) || !r.bytes(1, type) || !r.u32(v)) return std::nullopt;
    if (type == "i") {
      values.emplace(key, static_cast<std::int32_t>(v));
    } else if (r.bytes(v, text)) {
      values.emplace(key, text);
    } else {
      return std::nullopt;
    }
  }
  return values;
}

void write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) _exit(5);  // the parent is gone
    done += static_cast<std::size_t>(n);
  }
}

// ------------------------------------------------------------------------------------------------
// The child: a player who never stops
// ------------------------------------------------------------------------------------------------

void say(int fd, const std::string& line) {
  const std::string text = "kill_harness: child: " + line + "\n";
  [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
}

[[noreturn]] void play(const fs::path& dir, std::uint64_t seed, int report_fd, int round) {
  // The game's log lines would bury the harness's own: they go nowhere.
  const int err_fd = ::dup(2);
  const int null_fd = ::open("/dev/null", O_WRONLY);
  if (null_fd >= 0) ::dup2(null_fd, 2);
  std::string lock_error;
  const auto lock = platform::instance_lock::acquire(dir, lock_error);
  if (!lock || !lock->held()) {
    say(err_fd, "the data folder is not free: " + lock_error);
    _exit(4);
  }
  std::ostream discard(nullptr);
  app::scenario_runner runner(dir, discard, discard);
  const auto attach = [&] {
    runner.store().set_commit_listener([report_fd](const store_values& values, bool committed) {
      write_all(report_fd, committed ? std::string("C") : encode(values));
    });
  };
  std::mt19937_64 rng(seed);
  const auto pick = [&](int a, int b) { return std::uniform_int_distribution(a, b)(rng); };
  const auto uniform = [&](double a, double b) {
    return std::uniform_real_distribution(a, b)(rng);
  };
  try {
    // Each round starts an hour after the last on the calendar; time away inside a round can run
    // past that, so a restart sometimes sets the clock back, as a player's phone may.
    char clock[64];
    std::snprintf(clock, sizeof clock, "clock 2026-%02d-%02dT%02d:00:00Z", 1 + (round / 560) % 12,
                  1 + (round / 24) % 28, round % 24);
    runner.execute(clock);
    runner.execute("seed " + std::to_string(seed));
    attach();
    runner.execute("start main");
    for (;;) {
      const double c = uniform(0, 1);
      if (c < 0.35) {
        runner.execute("frames " + std::to_string(pick(1, 30)));
      } else if (c < 0.70) {
        runner.execute("touch " + std::to_string(uniform(-2.8, 2.8)) + " " +
                       std::to_string(uniform(-5, 5)));
      } else if (c < 0.74) {
        runner.execute("pause");
        runner.execute("away " + std::to_string(pick(1, 4000)));
        runner.execute("resume");
      } else if (c < 0.77) {
        runner.execute("call fever_manager fever_clear");
      } else if (c < 0.82) {
        runner.execute("call Canvas Level_cost" + std::to_string(pick(0, 2)));
      } else if (c < 0.88) {
        runner.execute("call Canvas bar_cost" + std::to_string(pick(0, 4)));
      } else if (c < 0.90) {
        runner.execute("set KEY_POINT " + std::to_string(pick(0, 5000)));
      } else if (c < 0.91) {
        // A load replaces every key in one commit: a kill inside it leaves old or new, not both.
        const std::string carried = (dir / "carried.ogsave").string();
        runner.execute("export " + carried);
        runner.execute("set KEY_POINT " + std::to_string(pick(0, 5000)));
        runner.execute("import " + carried);
      } else if (c < 0.92) {
        runner.execute("quit");
        attach();
        runner.execute("start main");
      } else {
        runner.execute("run 1");
      }
    }
  } catch (const std::exception& e) {
    say(err_fd, std::string("stopped: ") + e.what());
    _exit(3);
  }
}

// ------------------------------------------------------------------------------------------------
// The parent
// ------------------------------------------------------------------------------------------------

struct tally {
  int kills = 0, survived = 0, damaged = 0, wrong_state = 0, child_failed = 0;
  long commits_seen = 0, killed_during_commit = 0;
};

std::string describe(const store_values& values) {
  std::string out = "{";
  for (const auto& [key, value] : values) {
    if (out.size() > 1) out += ", ";
    out += key + "=";
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out += std::to_string(*i);
    } else {
      out += "\"" + std::get<std::string>(value) + "\"";
    }
  }
  return out + "}";
}

void report_difference(const store_values& found, const store_values& expected) {
  for (const auto& [key, value] : expected) {
    const auto it = found.find(key);
    if (it == found.end()) {
      std::cerr << "  missing " << key << "\n";
    } else if (it->second != value) {
      std::cerr << "  " << key << " differs\n";
    }
  }
  for (const auto& [key, value] : found) {
    if (!expected.count(key)) std::cerr << "  unexpected " << key << "\n";
  }
  std::cerr << "  found " << describe(found) << "\n";
}

int usage(const std::string& problem) {
  std::cerr << "kill_harness: " << problem << "\n"
            << "usage: kill_harness [--kills N] [--seed S] [--dir DIR] [--min-ms A] [--max-ms B]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 30, min_ms = 5, max_ms = 400;
  std::uint64_t seed = std::random_device{}();
  fs::path dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    try {
      if (arg == "--kills") {
        kills = std::stoi(value());
      } else if (arg == "--seed") {
        seed = std::stoull(value());
      } else if (arg == "--dir") {
        dir = value();
      } else if (arg == "--min-ms") {
        min_ms = std::stoi(value());
      } else if (arg == "--max-ms") {
        max_ms = std::stoi(value());
      } else {
        return usage("unknown argument \"" + arg + "\"");
      }
    } catch (const std::exception&) {
      return usage("bad value for " + arg);
    }
  }
  if (kills < 1 || min_ms < 0 || max_ms < min_ms) return usage("bad numbers");
  bool remove_dir = false;
  if (dir.empty()) {
    char pattern[] = "/tmp/og-kill-harness-XXXXXX";
    if (!mkdtemp(pattern)) return usage("cannot make a temporary folder");
    dir = pattern;
    remove_dir = true;
  }
  fs::create_directories(dir);
  std::cout << "kill_harness: seed " << seed << ", folder " << dir << "\n";

  platform::log_sink log;
  log.set_echo_to_stderr(false);
  store_values committed = platform::key_value_store::open(app::store_file(dir), log)->snapshot();
  log.take_recent();

  std::mt19937_64 rng(seed);
  tally t;
  for (int round = 0; round < kills; ++round) {
    int fds[2];
    if (pipe(fds) != 0) return usage("pipe failed");
    const std::uint64_t child_seed = rng();
    const pid_t child = fork();
    if (child < 0) return usage("fork failed");
    if (child == 0) {
      close(fds[0]);
      play(dir, child_seed, fds[1], round);
    }
    close(fds[1]);

    // Read the child's reports until the moment of the kill, then whatever it left in the pipe.
    std::string stream;
    const auto read_available = [&](int timeout_ms) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeout_ms) <= 0) return false;
      char buf[65536];
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) return false;
      stream.append(buf, static_cast<std::size_t>(n));
      return true;
    };
    const int delay_ms = std::uniform_int_distribution(min_ms, max_ms)(rng);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms);
    for (auto now = std::chrono::steady_clock::now(); now < deadline;
         now = std::chrono::steady_clock::now()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
      read_available(static_cast<int>(std::max<long long>(1, left)));
    }
    // Every other kill aims at a commit: the child's next report says one is beginning, and the
    // kill follows within a few microseconds, while the transaction is being written.
    if (rng() % 2 == 0) {
      const std::size_t seen = stream.size();
      for (int waited = 0; stream.size() == seen && waited < 2000; waited += 10) read_available(10);
      const auto spin_until = std::chrono::steady_clock::now() +
                              std::chrono::microseconds(std::uniform_int_distribution(0, 60)(rng));
      while (std::chrono::steady_clock::now() < spin_until) {
      }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read_available(0)) {
    }
    close(fds[0]);
    ++t.kills;
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      ++t.child_failed;
      std::cerr << "round " << round << ": the child ended by itself (status " << status << ")\n";
    }

    std::optional<store_values> pending;
    for (std::size_t at = 0; at < stream.size();) {
      if (stream[at] == 'C') {
        if (pending) committed = std::move(*pending);
        pending.reset();
        ++t.commits_seen;
        ++at;
        continue;
      }
      reader r(std::string_view(stream).substr(at + 1));
      std::uint32_t n = 0;
      std::string body;
      if (!r.u32(n) || !r.bytes(n, body)) break;  // cut off by the kill: that commit never began
      pending = decode(body);
      at += 5 + n;
    }

    // The folder must be free again (the kill released the child's lock), and the store sound.
    std::string lock_error;
    const auto lock = platform::instance_lock::acquire(dir, lock_error);
    auto store = platform::key_value_store::open(app::store_file(dir), log);
    const store_values found = store->snapshot();
    const auto lines = log.take_recent();
    if (pending) ++t.killed_during_commit;
    const bool sound =
        lock && !store->moved_aside() && store->state() == platform::store_state::saving;
    if (!sound || !lines.empty()) {
      ++t.damaged;
      std::cerr << "round " << round << " (killed after " << delay_ms << " ms): store damaged"
                << (lock ? "" : ", folder still locked: " + lock_error) << "\n";
      for (const auto& l : lines) std::cerr << "  " << l << "\n";
    } else if (found == committed) {
      ++t.survived;
    } else if (pending && found == *pending) {
      ++t.survived;
    } else {
      ++t.wrong_state;
      std::cerr << "round " << round << " (killed after " << delay_ms
                << " ms): the store holds no committed state\n";
      report_difference(found, committed);
    }
    committed = found;  // the next round plays on from what is there
  }

  std::cout << "kill_harness: kills " << t.kills << ", survived " << t.survived
            << ", stores damaged " << t.damaged << ", states lost or torn " << t.wrong_state
            << ", children that failed " << t.child_failed << "; commits seen " << t.commits_seen
            << ", kills during a commit " << t.killed_during_commit << "\n";
  if (remove_dir) fs::remove_all(dir);
  const bool ok = t.survived == t.kills && t.child_failed == 0 && t.commits_seen > 0;
  return ok ? 0 : 1;
}
