/*
 * Maps an address to a file under a local folder, and turns PNG bytes into rows of RGBA. Fetch
 * hands back its task at once; the pump's callback later splits the address, finds the file,
 * checks its size and reads it into that task. Allowed and DecodePng are separate steps that Fetch
 * does not call: the first belongs before it, the second after its task completes.
 */
#include "engine/services/web/PictureFetch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/services/backend/BackendFiles.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServicePump.h"

namespace engine::services {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<PictureFetch>& Installed() {
  static std::unique_ptr<PictureFetch> installed;
  return installed;
}

constexpr const char* kScheme = "https://";

bool PathCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
         c == '_' || c == '.' || c == '~' || c == '?' || c == '=' || c == '&' || c == '%';
}

// The host and the path of an allowed-looking address.
bool Split(const std::string& url, std::string& host, std::string& path) {
  if (url.size() > 2048 || url.rfind(kScheme, 0) != 0) return false;
  const std::string rest = url.substr(std::string(kScheme).size());
  const size_t slash = rest.find('/');
  host = rest.substr(0, slash);
  // HOST/a/b.png?s=2 gives the path "/a/b.png?s=2". Without a slash the path is "/", so it starts
  // with a slash in both cases, which Fetch relies on when it drops the first character.
  path = slash == std::string::npos ? "/" : rest.substr(slash);
  if (host.empty() || host.find_first_of("@:") != std::string::npos) return false;
  if (!std::all_of(path.begin(), path.end(), PathCharacter)) return false;
  // No step out of the path ("..").
  for (size_t at = 0; (at = path.find("..", at)) != std::string::npos; ++at) return false;
  return true;
}
}  // namespace

PictureFetch& PictureFetch::Get() {
  auto& s = Installed();
  if (!s) s = std::make_unique<LocalPictureFetch>();
  return *s;
}

void PictureFetch::Install(std::unique_ptr<PictureFetch> service) { Installed() = std::move(service); }

bool PictureFetch::Allowed(const std::string& url, const std::vector<std::string>& hosts) {
  std::string host, path;
  if (!Split(url, host, path)) return false;
  // Hosts are compared byte for byte, so a subdomain or another letter case does not match, and an
  // empty list allows nothing.
  return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

// The outputs are written only once decoding and conversion have succeeded; an earlier refusal
// leaves them as they were.
bool PictureFetch::DecodePng(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The signature and the header's size, before anything is decoded.
  if (bytes.size() > kMaxBytes || bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return false;
  // PNG integers are big-endian: 00 00 01 00 is 256. The cast to uint8_t comes first because a
  // signed char of 0x80 or more would spread its sign over the upper bits.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  // After the 8 signature bytes come the chunk's length and type, 4 bytes each, so the width sits
  // at 16 and the height at 20, and 24 bytes must be there.
  const uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return false;
  SDL_Surface* raw = IMG_LoadPNG_RW(rw);
  // IMG_LoadPNG_RW leaves its source open, so it is closed here whether or not the load worked.
  SDL_RWclose(rw);
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  width = s->w;
  height = s->h;
  rgba.resize(size_t(width) * size_t(height) * 4);
  // Rows are copied one by one because a surface's pitch may be larger than width * 4, while the
  // output has no padding.
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + size_t(y) * size_t(width) * 4, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                size_t(width) * 4);
  SDL_FreeSurface(s);
  return width > 0 && height > 0;
}

std::string LocalPictureFetch::DefaultFolder() { return (fs::path(BackendFiles::Folder()) / "pictures").string(); }

std::shared_ptr<PictureFetch::Task> LocalPictureFetch::Fetch(const std::string& url) {
  auto task = std::make_shared<Task>();
  const std::string folder = folder_.empty() ? DefaultFolder() : folder_;
  // The callback holds its own copies of the address and folder and shares the alive flag, so it
  // may run after this object is gone; it then leaves the task untouched.
  ServicePump::Answer(faults_.ForNetworkCall("Fetch"), [alive = alive_, task, url, folder](FaultOutcome outcome) {
    if (!*alive) return;
    auto fail = [&](TaskState state, const char* why) {
      task->state = state;
      task->error = why;
    };
    if (outcome == FaultOutcome::Cancel) return fail(TaskState::Cancelled, "cancelled");
    if (outcome != FaultOutcome::Ok) return fail(TaskState::Failed, Network::IsOnline() ? "failed" : "not connected");
    std::string host, path;
    if (!Split(url, host, path)) return fail(TaskState::Failed, "the address is refused");
    const size_t query = path.find('?');
    // For "/a/b.png?s=2" the query is at 8, so 7 characters from 1 give "a/b.png". The leading
    // slash must go, since joining an absolute path would discard the folder and host before it.
    const fs::path file =
        fs::path(folder) / host / fs::path(path.substr(1, query == std::string::npos ? query : query - 1));
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return fail(TaskState::Failed, "not found");
    // Checked before reading, so a file over the limit is never loaded.
    if (size > kMaxBytes) return fail(TaskState::Failed, "too large");
    std::ifstream in(file, std::ios::binary);
    task->result.assign(std::istreambuf_iterator<char>(in), {});
    task->state = TaskState::Completed;
  });
  return task;
}

}  // namespace engine::services
