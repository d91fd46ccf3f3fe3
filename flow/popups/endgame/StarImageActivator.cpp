/*
 * Decides whether a score reaches a star's threshold and shows or hides an image by the answer.
 * StarReached picks the design and score pair, either from the running session or from the
 * selected design and the user's stored score, and OnEnable applies the result to the image found
 * in OnConstructed.
 */
#include "flow/popups/endgame/StarImageActivator.h"

#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "kit/profile/CurrentUser.h"

bool StarReached(StarType star, bool fromCurrentScore) {
  const LevelDesign* design = nullptr;
  int score = 0;
  if (fromCurrentScore) {
    const SessionInfo* session = SessionInfo::current.get();
    if (session) {
      design = session->design().get();
      score = session->Score();
    }
  } else {
    design = LevelDesign::selected.get();
    const CurrentUser* user = CurrentUser::main();
    if (design && user) score = user->GetScore(design->number);
  }
  int threshold = 0;
  switch (star) {
    case StarType::First:
      threshold = design ? design->firstStarScore : 0;
      break;
    case StarType::Second:
      threshold = design ? design->secondStarScore : 0;
      break;
    case StarType::Third:
      threshold = design ? design->thirdStarScore : 0;
      break;
    default:
      threshold = 0;
  }
  // Without a design both threshold and score are 0 and the comparison below would pass, so a real
  // star is refused here.
  if (star != StarType::None && !design) return false;
  // Meeting the threshold exactly is enough: 1000 points reach a star set at 1000.
  return threshold <= score;
}

void StarImageActivator::OnConstructed() { image = GetComponent<engine::Image>(); }

void StarImageActivator::OnEnable() {
  // Only the image is switched, not its object, and the score is read at this moment; a later
  // change shows at the next enable.
  if (engine::Image* img = image.get()) img->SetEnabled(GetStar(starType));
}
