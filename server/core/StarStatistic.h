#pragma once
// The backend's rule for the star statistic, the total of stars the leaderboards rank by. The game
// adds a level's stars to the total at every win, so a push of the total is allowed when:
// - it is not negative and at most 3 stars for each level of the set (`levelCount`);
// - it rises above the value the backend holds by at most 3 stars for each level win the push
//   names ("levels": the level numbers won since the last accepted push, each a level of the set).
// A lower total (a restored copy) is taken as it is. The check and the write are one transaction.
#include "server/core/Backend.h"

namespace server {

class StarStatistic {
 public:
  explicit StarStatistic(Backend& backend) : backend_(backend) {}
  // {name, value, levels}: `name` is the backend's star statistic.
  Answer Push(const Json& args, const Account& caller);

 private:
  Backend& backend_;
};

}  // namespace server
