/*
 * Answers what the game asks about its host from environment variables, the password database,
 * machine id files and libcurl, and hands web addresses to xdg-open. The device id comes from the
 * first machine id file with text in it, hashed with the user id, or else from a random id kept
 * under DataFolder(); either way it is cached for later calls. Both connectivity calls look at the
 * forced answer first, then take the address from ProbeUrl() and run the same Probe(), one on the
 * calling thread, the other on a detached one. The probe address sits behind a mutex and the
 * forced answer is atomic.
 */
#include "engine/Device.h"

#include <curl/curl.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/Resources.h"

extern char** environ;

namespace engine {
namespace fs = std::filesystem;

namespace {

// Forty hex digits are 20 bytes: the first 160 bits of the SHA-256 digest, or 20 random bytes, so
// both kinds of id look alike.
constexpr std::size_t kIdLength = 40;
constexpr long kProbeConnectTimeoutMs = 1000;
// This limit includes connecting, so a connection made after 900 ms leaves 600 ms for the answer.
constexpr long kProbeTotalTimeoutMs = 1500;

// An unset variable and an empty one read the same, so callers need only test empty().
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  auto b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

// Only lowercase digits pass, as crypto::Hex writes them; a stored id that was cut short or
// changed to capitals is replaced by a new one.
bool IsHexId(const std::string& s) {
  if (s.size() != kIdLength) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

struct IdState {
  std::vector<std::string> machineIdFiles{"/etc/machine-id", "/var/lib/dbus/machine-id"};
  std::optional<std::string> cached;
};

IdState& Ids() {
  static IdState state;
  return state;
}

// The random id of a machine without a machine id, kept in the data folder.
std::string StoredRandomId() {
  const fs::path file = fs::path(Device::DataFolder()) / "device_id";
  if (auto text = ReadFile(file.string())) {
    std::string id = Trim(*text);
    if (IsHexId(id)) return id;
  }
  crypto::Bytes raw(kIdLength / 2);
  if (RAND_bytes(raw.data(), int(raw.size())) != 1) {
    // Still unique enough for one run; the next run tries to store one again.
    std::random_device rd;
    for (auto& b : raw) b = std::uint8_t(rd());
  }
  std::string id = crypto::Hex(raw);
  // Written beside the final file and then renamed over it, so that a run broken off halfway
  // leaves no partial id under the real name.
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << id << '\n';
    // Closed before the test because buffered text may reach the file only now, and a full disk
    // shows only then.
    out.close();
    if (!out) {
      Log::Warn("the device id could not be stored in {}", file.string());
      return id;
    }
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) Log::Warn("the device id could not be stored in {}: {}", file.string(), ec.message());
  return id;
}

bool IsWebAddress(const std::string& url) {
  auto startsWith = [&](const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  // The cast matters where char is signed: bytes of non-ASCII text would be negative there and
  // count as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no blanks or control characters
  return true;
}

std::string Printable(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

bool DisplayPresent() { return !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty(); }

std::mutex& ProbeMutex() {
  static std::mutex m;
  return m;
}
std::string& ProbeSetting() {
  static std::string url = "https://clients3.google.com/generate_204";
  return url;
}
// -1: probe for real; 0 or 1: the forced answer.
std::atomic<int> forcedAnswer{-1};

// Runs on worker threads too, so it does not log.
CURLcode Probe(const std::string& url) {
  static std::once_flag once;
  // Several threads may make the first probe at once; call_once runs the global set-up once and
  // makes the others wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return CURLE_FAILED_INIT;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  // Without this an answer of 404 or 500 would still give CURLE_OK.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps libcurl from using signals for its timeouts, which would not suit probes on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kProbeConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kProbeTotalTimeoutMs);
  const CURLcode res = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return res;
}

}  // namespace

std::string Device::SystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string code;
    // Stops at the first character that is not a letter: "fr_FR.UTF-8" gives "fr", and "C.UTF-8"
    // gives "c", which ends the search with "" even if a later variable names a language.
    for (const char* c = value; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
      code += char(std::tolower(static_cast<unsigned char>(*c)));
    if (code == "c" || code == "posix") return "";
    return code;
  }
  return "";
}

std::string Device::DataFolder() {
  fs::path dir;
  if (std::string v = Env("MORVI_DATA_DIR"); !v.empty()) {
    dir = v;
  } else if (std::string x = Env("XDG_DATA_HOME"); !x.empty()) {
    dir = fs::path(x) / "morvi";
  } else {
    std::string home = Env("HOME");
    if (home.empty())
      if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) home = fs::temp_directory_path().string();
    dir = fs::path(home) / ".local" / "share" / "morvi";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The path is returned even so; the caller then meets the failure when it reads or writes there.
  if (ec) Log::Error("the data folder {} could not be created: {}", dir.string(), ec.message());
  return dir.string();
}

std::string Device::DeviceUniqueIdentifier() {
  IdState& s = Ids();
  if (s.cached) return *s.cached;
  for (const auto& file : s.machineIdFiles) {
    auto text = ReadFile(file);
    if (!text) continue;
    std::string machineId = Trim(*text);
    if (machineId.empty()) continue;
    // The user id is mixed in so that two users of one machine get different ids; of the 64 digits
    // the first 40 are kept.
    std::string digest = crypto::Hex(crypto::Sha256(crypto::ToBytes(machineId + ":" + std::to_string(::getuid()))));
    s.cached = digest.substr(0, kIdLength);
    return *s.cached;
  }
  s.cached = StoredRandomId();
  return *s.cached;
}

void Device::SetMachineIdFiles(std::vector<std::string> files) {
  Ids().machineIdFiles = std::move(files);
  // Without this the id found in the former files would go on being returned.
  Ids().cached.reset();
}

bool Device::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warn("not opened, only http and https addresses are: '{}'", Printable(url));
    return false;
  }
  if (!DisplayPresent()) {
    Log::Info("open address (no display): {}", url);
    return true;
  }
  std::string program = "xdg-open";
  std::string arg = url;
  // The address travels as one argument of its own, not within a shell command line; the local
  // strings give the writable characters argv needs.
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so the message is made from rc and not from
  // errno.
  if (rc != 0) {
    Log::Warn("xdg-open could not be started for {}: {}", url, std::strerror(rc));
    return false;
  }
  // Reap the helper without holding up the frame; it may live as long as the browser it starts.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  }).detach();
  Log::Info("open address: {}", url);
  return true;
}

bool Device::InternetReachable() {
  if (int f = forcedAnswer.load(); f >= 0) return f == 1;
  const std::string url = ProbeUrl();
  const CURLcode res = Probe(url);
  Log::Debug("connectivity probe of {}: {}", url, curl_easy_strerror(res));
  return res == CURLE_OK;
}

std::shared_future<bool> Device::InternetReachableAsync() {
  std::promise<bool> promise;
  std::shared_future<bool> result = promise.get_future().share();
  if (int f = forcedAnswer.load(); f >= 0) {
    promise.set_value(f == 1);
    return result;
  }
  // ProbeUrl() is read on the calling thread, so a later SetProbeUrl does not touch this probe.
  // The future of a promise does not block when it is dropped, so a caller may ignore the result.
  std::thread([p = std::move(promise), url = ProbeUrl()]() mutable { p.set_value(Probe(url) == CURLE_OK); }).detach();
  return result;
}

void Device::SetProbeUrl(const std::string& url) {
  std::lock_guard lock(ProbeMutex());
  ProbeSetting() = url;
}

std::string Device::ProbeUrl() {
  // The variable wins over SetProbeUrl. A copy is returned, so the lock is not held during the
  // request.
  if (std::string v = Env("MORVI_PROBE_URL"); !v.empty()) return v;
  std::lock_guard lock(ProbeMutex());
  return ProbeSetting();
}

void Device::ForceInternetReachable(std::optional<bool> answer) { forcedAnswer = answer ? int(*answer) : -1; }

}  // namespace engine
