#pragma once
// Where the level screen's score gauge stands: the gauge comes from its template the first frame
// a level's session exists, however the level was started (the level scene's own start, the game
// scene's run, a replay in the same scene), and is enabled again for every later session, so
// that it reads the new session's star scores.
#include <memory>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class SessionInfo;
class ScoreBar;

class ScoreBarSpot : public engine::Component {
 public:
  // The gauge's template in the registry.
  std::string barTemplate = "ScoreBar";

  static auto Fields() { return std::tuple{engine::Field("barTemplate", &ScoreBarSpot::barTemplate)}; }

  void Update() override;
  // The gauge placed here; none before the first session.
  ScoreBar* bar() const;

 private:
  engine::Ref<engine::GameObject> bar_;
  std::weak_ptr<SessionInfo> placedFor_;
  bool warned_ = false;
};
