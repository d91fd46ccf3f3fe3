/*
 * Turns the clip list into a lookup table, then plays sounds through it.
 */
#include "board/contents/ContentSound.h"

#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "kit/audio/AudioAssistant.h"

void ContentSound::Awake() {
  _clips.clear();
  // emplace keeps an existing key, so the first of two "Awake" entries stays and the second is
  // logged.
  for (const auto& c : clips)
    if (!_clips.emplace(c.name, c.clip).second)
      engine::Log::Error("ContentSound on '{}': the short name '{}' is given twice; the first one counts", name(),
                         c.name);
}

void ContentSound::Play(const std::string& shortName) {
  if (onlyDuringSession && !(SessionInfo::current && SessionInfo::current->isPlaying)) return;
  auto it = _clips.find(shortName);
  if (it == _clips.end()) return;
  AudioAssistant::Shot(it->second);
}
