/*
 * Keeps process-wide application state behind static functions: frame rate, focus, the command
 * that opens links, and whether the network can be reached. Reachability is a cached answer under
 * a mutex; a query that finds it old starts a detached thread, which stores the result and wakes
 * the waiting callers. A generation number lets a change of probe discard checks already under
 * way. Links are checked first and then handed to a separate program.
 */
#include "engine/app/Application.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

extern char** environ;

namespace engine {
namespace {
constexpr int kDefaultFrameRate = 60;
int frameRate = kDefaultFrameRate;
bool focused = true;
std::vector<std::string> urlOpener{"xdg-open"};

// Must restore the same values as the initialisers above, or a test would start from a different
// state than a fresh process.
ResetOnTest resetApplication([] {
  frameRate = kDefaultFrameRate;
  focused = true;
  urlOpener = {"xdg-open"};
});

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// ---- reachability ----
using Clock = std::chrono::steady_clock;
constexpr auto kReachabilityTtl = std::chrono::seconds(10);
// Longer than one connection timeout, so a single silent address can still give its answer in
// time. Name lookup and further addresses add to the check and may exceed it.
constexpr auto kFirstAnswerWait = std::chrono::milliseconds(1500);
constexpr int kConnectTimeoutMs = 1000;

struct Reachability {
  std::mutex mutex;
  std::condition_variable answered;
  bool offline = false;
  std::string host;
  int port = 0;
  // Empty until a first check has finished. An answer past its lifetime stays here and is still
  // returned while a new check runs.
  std::optional<NetworkReachability> cached;
  Clock::time_point checkedAt;
  bool checking = false;
  // Goes up when earlier answers stop applying; a check compares it with the value it started
  // from.
  uint64_t generation = 0;
};
// Never destroyed: a check thread may still be running while the process exits.
Reachability& reach() {
  static auto* r = new Reachability;
  return *r;
}

// Looks for a default route in the kernel's tables and sends nothing, so true means a way out is
// configured, not that a remote host answers.
bool hasDefaultRoute() {
  std::ifstream v4("/proc/net/route");
  std::string line;
  std::getline(v4, line);  // header
  while (std::getline(v4, line)) {
    std::istringstream in(line);
    std::string iface, dest, gateway;
    unsigned flags = 0;
    in >> iface >> dest >> gateway >> std::hex >> flags;
    if (dest == "00000000" && (flags & 0x1) && iface != "lo") return true;
  }
  std::ifstream v6("/proc/net/ipv6_route");
  while (std::getline(v6, line)) {
    std::istringstream in(line);
    std::string dest, destLen, src, srcLen, next, metric, refs, use, flags, iface;
    in >> dest >> destLen >> src >> srcLen >> next >> metric >> refs >> use >> flags >> iface;
    // An all-zero destination of length 00 is the IPv6 default route. One whose next hop is also
    // all zero names no gateway and is passed over.
    if (dest == std::string(32, '0') && destLen == "00" && iface != "lo" &&
        next != std::string(32, '0'))
      return true;
  }
  return false;
}

// Tries the host's addresses in turn until one connects. It blocks for the name lookup and up to a
// second per address, so it belongs on the check thread.
bool tcpConnects(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0) return false;
  bool ok = false;
  for (addrinfo* a = list; a && !ok; a = a->ai_next) {
    // Non-blocking, so connect returns at once and poll sets the time limit instead of the
    // system's much longer one.
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc == 0) {
      ok = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, kConnectTimeoutMs) == 1) {
        // A socket turns writable when the attempt ends, whether it worked or not; SO_ERROR tells
        // which.
        int err = 0;
        socklen_t len = sizeof err;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
        ok = err == 0;
      }
    }
    close(fd);
  }
  freeaddrinfo(list);
  return ok;
}

// The caller must hold r.mutex. Host, port and generation are copied so that the thread can do its
// slow work without the lock.
void startCheck(Reachability& r) {
  r.checking = true;
  uint64_t generation = r.generation;
  std::string host = r.host;
  int port = r.port;
  std::thread([generation, host, port] {
    bool up = host.empty() ? hasDefaultRoute() : tcpConnects(host, port);
    auto& rr = reach();
    std::lock_guard lock(rr.mutex);
    // The probe was changed or reset meanwhile. The checking flag is left alone too, as it may now
    // belong to a newer check.
    if (rr.generation != generation) return;
    rr.cached =
        up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    rr.checkedAt = Clock::now();
    rr.checking = false;
    rr.answered.notify_all();
  }).detach();
}

// The caller must hold the mutex. Clearing the checking flag lets a new check start at once, even
// though an older thread may still be running.
void forgetReachability(Reachability& r) {
  ++r.generation;
  r.cached.reset();
  r.checking = false;
}

ResetOnTest resetReachability([] {
  auto& r = reach();
  std::lock_guard lock(r.mutex);
  r.offline = false;
  r.host.clear();
  r.port = 0;
  forgetReachability(r);
});
}  // namespace

int Application::targetFrameRate() { return frameRate; }
void Application::setTargetFrameRate(int fps) { frameRate = fps; }

void Application::quit() {
  if (World* w = World::current()) w->requestQuit();
}
bool Application::isFocused() { return focused; }
void Application::platformSetFocused(bool f) { focused = f; }

void Application::setUrlOpener(std::vector<std::string> command) {
  // An empty command is ignored and the old one kept, because openURL needs a program name in the
  // first place.
  if (!command.empty()) urlOpener = std::move(command);
}

bool Application::openURL(std::string_view url) {
  std::string shown(url);
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
    log::warning("Refused to open \"" + shown + "\": only http and https links are opened");
    return false;
  }
  size_t schemeEnd = url.find("://") + 3;
  if (schemeEnd >= url.size()) {
    log::warning("Refused to open \"" + shown + "\": the link has no address");
    return false;
  }
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) {
      log::warning("Refused to open a link with whitespace or control characters");
      return false;
    }
  }
  std::vector<std::string> args = urlOpener;
  args.emplace_back(url);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change until the spawn has returned.
  // The link is one argument and passes through no shell.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns its error code instead of setting errno. Success means the opener was
  // started; its own exit status is not looked at.
  if (rc != 0) {
    log::warning("Could not open \"" + shown + "\": " + args[0] + ": " + std::strerror(rc));
    return false;
  }
  // The opener returns quickly; reap it off the main thread so no zombie is left behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

NetworkReachability Application::internetReachability() {
  auto& r = reach();
  std::unique_lock lock(r.mutex);
  if (r.offline || launchSettings().offline) return NetworkReachability::NotReachable;
  // An answer 12 seconds old starts a check but is still returned at once; a later call sees the
  // new one.
  bool stale = !r.cached || Clock::now() - r.checkedAt > kReachabilityTtl;
  if (stale && !r.checking) startCheck(r);
  // Waiting releases the lock, which the check thread needs to store its result. If time runs out
  // the caller gets NotReachable, but nothing is cached, so the next call waits again.
  if (!r.cached) r.answered.wait_for(lock, kFirstAnswerWait, [&] { return r.cached.has_value(); });
  return r.cached.value_or(NetworkReachability::NotReachable);
}

void Application::setOffline(bool offline) {
  auto& r = reach();
  std::lock_guard lock(r.mutex);
  r.offline = offline;
}
bool Application::offline() {
  auto& r = reach();
  std::lock_guard lock(r.mutex);
  return r.offline || launchSettings().offline;
}

void Application::setReachabilityProbe(std::string host, int port) {
  auto& r = reach();
  std::lock_guard lock(r.mutex);
  r.host = std::move(host);
  r.port = port;
  // Answers about the previous host no longer count, including one still on its way.
  forgetReachability(r);
}

}  // namespace engine
