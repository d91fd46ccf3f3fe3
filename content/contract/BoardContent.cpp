/*
 * One non-template function through which the content templates reach the session score.
 */
#include "content/contract/BoardContent.h"

namespace content_detail {

void AddPoints(int points) {
  if (SessionInfo* session = SessionInfo::current.get()) session->AddScorePoint(points);
}

}  // namespace content_detail
