/*
 * Turns a picture address into a named live texture. Load checks the host, fetches over frames,
 * decodes the PNG and publishes it, with each way out reporting once through the callback.
 * TextureFor and OwnAvatar supply the names under which views look for the result.
 */
#include "online/services/leaderboard/PictureLoad.h"

#include <functional>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/LiveTexture.h"
#include "engine/services/web/PictureFetch.h"

namespace Morvi::Leaderboard {

using engine::services::PictureFetch;

// Equal addresses give equal names within a run; std::hash promises nothing across builds, so the
// name must not be stored.
std::string PictureLoad::TextureFor(const std::string& url) {
  return "picture." + std::to_string(std::hash<std::string>{}(url));
}

std::string PictureLoad::OwnAvatar() {
  return engine::LiveTextures::Find(kOwnAvatarTexture) ? kOwnAvatarTexture : kDefaultAvatar;
}

engine::Routine PictureLoad::Load(std::string address, std::string name, std::function<void(bool)> callback) {
  // The arguments are kept in locals for the whole routine.
  const std::string url = address, texture = name;
  const std::function<void(bool)> done = callback;
  if (!PictureFetch::Allowed(url, allowedHosts)) {
    engine::Log::Info("a picture address that is not allowed was not fetched");
    if (done) done(false);
    co_return;
  }
  std::shared_ptr<PictureFetch::Task> task = PictureFetch::Get().Fetch(url);
  // The deadline uses unscaled time, so a changed time scale does not stretch the wait.
  const double until = engine::Time::unscaledTime + kWait;
  while (!task->IsDone() && engine::Time::unscaledTime < until) co_await engine::NextFrame();
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // IsCompleted comes first, so a failed or still running task's result is never decoded.
  if (!task->IsCompleted() || !PictureFetch::DecodePng(task->result, width, height, rgba)) {
    engine::Log::Info("a picture was not taken: {}", task->IsCompleted() ? "not a PNG within the limits"
                                                     : task->IsDone()    ? task->error
                                                                         : "no answer");
    if (done) done(false);
    co_return;
  }
  // Published before the callback, which may therefore look the texture up at once.
  engine::LiveTextures::Set(texture, width, height, std::move(rgba));
  if (done) done(true);
}

}  // namespace Morvi::Leaderboard
