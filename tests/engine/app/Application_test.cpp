// Links, reachability and the frame rate setting.
#include "engine/app/Application.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test starts from reset process state, an emptied log capture and a scratch directory named
// after the process id, so test binaries running side by side do not share an opener script or its
// output.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::reset();
    log::clearCaptured();
    dir = fs::temp_directory_path() / ("rotorlance-app-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A stand-in opener that records its arguments one per line.
    opener = dir / "opener.sh";
    // The script writes to args.tmp and then renames it to args, so recordedArgs, which waits for
    // args to exist, cannot read a half-written list. The temporary stream closes at the end of
    // this statement, before the script can be run.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << (dir / "args").string() << ".tmp\"\nmv \"" << (dir / "args").string()
                          << ".tmp\" \"" << (dir / "args").string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    // The first entry is the program and the rest are leading arguments, so the link is expected
    // after "--flag".
    Application::setUrlOpener({opener.string(), "--flag"});
  }
  void TearDown() override {
    ProcessState::reset();
    fs::remove_all(dir);
  }
  // Opening a link does not wait for the script to finish, so this polls every 10 ms for up to 500
  // tries, about five seconds. If args never appears the stream fails to open and the result is an
  // empty string.
  std::string recordedArgs() {
    for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "args");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir, opener;
};

TEST_F(ApplicationTest, OnlyHttpAndHttpsLinksAreOpened) {
  const char* refused[] = {"ftp://example.com/file",
                           "file:///etc/passwd",
                           "javascript:alert(1)",
                           "mailto:someone@example.com",
                           "",
                           "example.com",
                           "http://",
                           "https://example.com/a b",
                           "https://example.com/\nsecond",
                           " https://example.com"};
  for (const char* url : refused) {
    // Clearing for each link ties the last captured entry to that link. The ASSERT below keeps
    // back() from being called on an empty log.
    log::clearCaptured();
    EXPECT_FALSE(Application::openURL(url)) << url;
    ASSERT_FALSE(log::captured().empty()) << url;
    EXPECT_NE(log::captured().back().text.find("Refused"), std::string::npos) << url;
  }
  EXPECT_FALSE(fs::exists(dir / "args"));
}

TEST_F(ApplicationTest, TheLinkReachesTheOpenerAsOneArgumentUntouchedByAnyShell) {
  // The upper-case scheme must be accepted too. A shell would act on the $( ), the semicolon, the
  // backticks and the pipe. ${IFS} stands in for a space, since a link with a real space is
  // refused.
  const std::string url = "HTTPS://example.com/privacy?a=1&b=$(touch${IFS}pwned);rm`x`|y";
  ASSERT_TRUE(Application::openURL(url));
  EXPECT_EQ(recordedArgs(), "--flag\n" + url + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ApplicationTest, AMissingOpenerIsReportedNotCrashed) {
  Application::setUrlOpener({(dir / "no-such-opener").string()});
  EXPECT_FALSE(Application::openURL("http://example.com"));
  EXPECT_FALSE(log::captured().empty());
}

// A listener on the loopback interface stands in for the internet.
struct Listener {
  int fd = -1;
  int port = 0;
  Listener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address leaves the port at 0, so the kernel picks a free one, and getsockname
    // reads back which. No accept is needed: the listen backlog lets a connection complete.
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 4);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() { close(fd); }
};

TEST_F(ApplicationTest, ReachabilityFollowsTheProbeAndOfflineWins) {
  // Kept outside the block so the number outlives the listener. Once the destructor has closed the
  // socket, a probe of the same port finds nobody listening.
  int closedPort;
  {
    Listener l;
    closedPort = l.port;
    Application::setReachabilityProbe("127.0.0.1", l.port);
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    // The listener is still up here, so NotReachable can come from the offline switch alone.
    Application::setOffline(true);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::setOffline(false);
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  Application::setReachabilityProbe("127.0.0.1", closedPort);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(ApplicationTest, TargetFrameRateDefaultsToSixtyAndResets) {
  EXPECT_EQ(Application::targetFrameRate(), 60);
  Application::setTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  ProcessState::reset();
  EXPECT_EQ(Application::targetFrameRate(), 60);
}

}  // namespace
