/*
 * Drives the static functions of Device against real files, environment variables and sockets: the
 * device identifier, the opening of web addresses and the internet probe. Each test first prepares
 * what Device will read (machine-id files, PATH and DISPLAY, or a probe address served by
 * LocalServer), then calls Device and compares the answer and its side effects on disk or in the
 * log. Device keeps its settings between calls, so the fixture puts the shared ones back after
 * each test. A new test that changes another such setting has to restore it as well.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An empty string passes too, since it holds no wrong character; that is why the callers also
// check for a length of 40.
bool IsLowerHex(const std::string& s) { return s.find_first_not_of("0123456789abcdef") == std::string::npos; }

// The stream is a temporary, so it is flushed and closed before the function returns and the file
// can be read or executed at once. The folder must already exist: a failed open is not reported.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class DeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's own name goes into the folder name, so files left by one test are not picked up
    // by another.
    dir_ = morvi_test::TempDir(std::string("device-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    env_.Set("MORVI_DATA_DIR", dir_ + "/data");
  }
  void TearDown() override {
    // These are process-wide settings. Without the reset a later test would read an identifier
    // from this test's folder or get its forced answer.
    Device::SetMachineIdFiles({"/etc/machine-id", "/var/lib/dbus/machine-id"});
    Device::ForceInternetReachable(std::nullopt);
    // Some tests install a sink that captures a local vector by reference; it has to go before
    // anything logs again, as that vector died with the test body.
    Log::SetSink({});
  }
  std::string dir_;
  ScopedEnv env_;
};

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request with `reply`,
// or, with an empty reply, takes connections and never answers.
class LocalServer {
 public:
  // Binds to port 0 so that the system picks a free port, then asks for the number with
  // getsockname. The socket is listening before the constructor returns, so a client may connect
  // even if the thread has not reached accept yet.
  explicit LocalServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because Serve uses fd_. With an empty reply no thread exists: the kernel
    // completes connections into the backlog and the client waits for an answer that does not
    // come.
    if (!reply_.empty()) thread_ = std::thread([this] { Serve(); });
  }
  // The flag is set first, then shutdown wakes a thread blocked in accept, which returns an error
  // and ends Serve. The join has to happen here, since destroying a joinable std::thread ends the
  // process.
  ~LocalServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/probe"; }

 private:
  void Serve() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[1024];
      // A request may arrive in several pieces, so the search runs over all the text gathered so
      // far, until the blank line that ends the headers. A body would not be read.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, std::size_t(n));
      }
      ssize_t written = ::write(c, reply_.data(), reply_.size());
      (void)written;
      ::close(c);
    }
  }
  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  // Written by the destroying thread and read by the server thread, hence atomic.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

TEST_F(DeviceTest, IdentifierComesFromTheMachineIdAndStaysTheSame) {
  WriteFile(dir_ + "/machine-a", "3d1219c7c4c5404aaa1f6d2a48adfda4\n");
  WriteFile(dir_ + "/machine-b", "0123456789abcdef0123456789abcdef\n");
  WriteFile(dir_ + "/blank", " \n");

  // The list is tried in order: a missing file and one holding only white space are both passed
  // over, and the third supplies the id.
  Device::SetMachineIdFiles({dir_ + "/missing", dir_ + "/blank", dir_ + "/machine-a"});
  const std::string a = Device::DeviceUniqueIdentifier();
  EXPECT_EQ(a.size(), 40u);
  EXPECT_TRUE(IsLowerHex(a)) << a;
  EXPECT_EQ(Device::DeviceUniqueIdentifier(), a);
  Device::SetMachineIdFiles({dir_ + "/machine-a"});  // read again from scratch
  EXPECT_EQ(Device::DeviceUniqueIdentifier(), a);
  // Not the machine id itself, which other programs can read.
  EXPECT_EQ(a.find("3d1219c7c4c5404aaa1f6d2a48adfda4"), std::string::npos);

  Device::SetMachineIdFiles({dir_ + "/machine-b"});
  EXPECT_NE(Device::DeviceUniqueIdentifier(), a);
  // With a machine id available nothing is stored, so the data folder holds no id file.
  EXPECT_FALSE(fs::exists(dir_ + "/data/device_id"));
}

TEST_F(DeviceTest, WithoutAMachineIdARandomIdIsKeptInTheDataFolder) {
  Device::SetMachineIdFiles({dir_ + "/missing"});
  const std::string first = Device::DeviceUniqueIdentifier();
  EXPECT_EQ(first.size(), 40u);
  EXPECT_TRUE(IsLowerHex(first)) << first;
  // The file holds the identifier and one newline, which the next run must strip to get the same
  // value back.
  EXPECT_EQ(ReadFile(dir_ + "/data/device_id").value_or(""), first + "\n");

  Device::SetMachineIdFiles({dir_ + "/missing"});  // as in the next run
  EXPECT_EQ(Device::DeviceUniqueIdentifier(), first);

  // A stored id that is not one is replaced.
  WriteFile(dir_ + "/data/device_id", "not an id");
  // Setting the list again, even to the same paths, drops the remembered identifier; otherwise the
  // damaged file would not be looked at.
  Device::SetMachineIdFiles({dir_ + "/missing"});
  const std::string second = Device::DeviceUniqueIdentifier();
  EXPECT_NE(second, first);
  EXPECT_TRUE(IsLowerHex(second) && second.size() == 40u) << second;
  EXPECT_EQ(ReadFile(dir_ + "/data/device_id").value_or(""), second + "\n");
}

TEST_F(DeviceTest, OpenURLRefusesEverythingButWebAddresses) {
  // Without a display an accepted address is only logged, so every false here is a refusal.
  env_.Set("DISPLAY", std::nullopt);
  env_.Set("WAYLAND_DISPLAY", std::nullopt);
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  // Covers an empty address, a missing host, other schemes, a leading dash that a launcher could
  // take for an option, and white space before or inside the address.
  for (const char* url : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/file", "-http://host",
                          " https://host", "https://host/a b", "https://host/\n--new-window", "xdg-open; rm -rf /"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Device::OpenURL(url));
  }
  // A refused address may contain a newline, and it must not split one log entry into two.
  for (const auto& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_TRUE(Device::OpenURL("http://host/"));
  EXPECT_TRUE(Device::OpenURL("HTTPS://host/path?q=1#top"));
}

TEST_F(DeviceTest, OpenURLOnlyLogsWithoutADisplay) {
  env_.Set("DISPLAY", std::nullopt);
  env_.Set("WAYLAND_DISPLAY", std::nullopt);
  // The script leaves a file beside itself when run, so the absence of that file shows that no
  // launcher was started.
  WriteFile(dir_ + "/xdg-open", "#!/bin/sh\ntouch \"$0.ran\"\n");
  fs::permissions(dir_ + "/xdg-open", fs::perms::owner_all);
  env_.Set("PATH", dir_ + ":/usr/bin:/bin");
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });

  EXPECT_TRUE(Device::OpenURL("HTTPS://shop.example/app?id=1"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("HTTPS://shop.example/app?id=1"), std::string::npos);
  // A launcher would run as a separate process, so it gets time to leave its mark before the
  // check.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(dir_ + "/xdg-open.ran"));
}

TEST_F(DeviceTest, OpenURLHandsTheAddressOverAsOneArgumentWithoutAShell) {
  env_.Set("DISPLAY", ":99");
  // A stand-in browser launcher that writes down its arguments, one a line.
  WriteFile(dir_ + "/xdg-open",
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
            "mv \"$0.args.tmp\" \"$0.args\"\n");
  fs::permissions(dir_ + "/xdg-open", fs::perms::owner_all);
  // The test folder comes first, so this script is found before an installed xdg-open; the system
  // folders stay for the mv it calls.
  env_.Set("PATH", dir_ + ":/usr/bin:/bin");
  const std::string marker = dir_ + "/shell-ran";
  // Holds both forms of command substitution, a separator, a pipe and quotes. If a shell
  // interpreted the address, id would write its output to the marker file.
  const std::string url = "https://shop.example/a?b=1&c=$(id>" + marker + ");d=`id>" + marker + "`|x'y\"z";

  ASSERT_TRUE(Device::OpenURL(url));
  const std::string args = dir_ + "/xdg-open.args";
  // Waits up to 200 times 10 ms, two seconds in all. The script renames its finished output into
  // place, so a file that exists is complete.
  for (int i = 0; i < 200 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadFile(args).value_or("(not started)"), url + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(DeviceTest, ProbeAnswersTrueOnlyForACompletedRequest) {
  struct Case {
    const char* name;
    std::string reply;  // empty: the server takes the connection and never answers
    bool reachable;
  } cases[] = {
      {"no content", "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", true},
      {"ok", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", true},
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false},
      {"server error", "HTTP/1.1 503 Busy\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false},
      {"no HTTP", "hello there\r\n\r\n", false},
      {"silent", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh server and port for each case, closed at the end of the round. It serves two
    // connections: the direct probe and the asynchronous one.
    LocalServer server(c.reply);
    env_.Set("MORVI_PROBE_URL", server.Url());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Device::InternetReachable(), c.reachable);
    // The probe gives up on its own; it must never hold the game for long.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(Device::InternetReachableAsync().get(), c.reachable);
  }
}

TEST_F(DeviceTest, ProbeOfAnAddressNothingListensOnIsFalse) {
  int port = 0;
  {
    LocalServer closed("x");  // take a free port, then close it
    // The text after the prefix looks like "40123/probe"; stoi stops at the slash and gives 40123.
    port = std::stoi(closed.Url().substr(std::string("http://127.0.0.1:").size()));
  }
  // Three ways to fail: a refused connection, a name under the reserved .invalid domain, and a
  // file address, which must not count even though it names something local.
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/", std::string("http://host.invalid/"),
                                 std::string("file:///etc/hostname")}) {
    SCOPED_TRACE(url);
    env_.Set("MORVI_PROBE_URL", url);
    EXPECT_FALSE(Device::InternetReachable());
  }
}

TEST_F(DeviceTest, ProbeUrlIsASettingThatTheEnvironmentOverrides) {
  const std::string before = Device::ProbeUrl();
  env_.Set("MORVI_PROBE_URL", std::nullopt);
  Device::SetProbeUrl("http://probe.example/");
  EXPECT_EQ(Device::ProbeUrl(), "http://probe.example/");
  env_.Set("MORVI_PROBE_URL", "http://other.example/");
  EXPECT_EQ(Device::ProbeUrl(), "http://other.example/");
  env_.Set("MORVI_PROBE_URL", std::nullopt);
  // The setting outlives the test, so the earlier address is put back.
  Device::SetProbeUrl(before);
}

TEST_F(DeviceTest, AForcedAnswerIsGivenWithoutProbing) {
  // This server would answer with success, so a false below can come only from the forced value.
  LocalServer server("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n");
  env_.Set("MORVI_PROBE_URL", server.Url());
  Device::ForceInternetReachable(false);
  EXPECT_FALSE(Device::InternetReachable());
  auto async = Device::InternetReachableAsync();
  // A zero wait shows that the future already holds its answer and no probe is running behind it.
  ASSERT_EQ(async.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_FALSE(async.get());
  env_.Set("MORVI_PROBE_URL", "http://127.0.0.1:1/");
  Device::ForceInternetReachable(true);
  EXPECT_TRUE(Device::InternetReachable());
  // Clearing the forced value brings the real probe back, and it fails at the address set above.
  Device::ForceInternetReachable(std::nullopt);
  EXPECT_FALSE(Device::InternetReachable());
}
