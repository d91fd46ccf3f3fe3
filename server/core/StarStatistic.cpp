/*
 * Judges a pushed star total in two stages: the arguments and the fixed range first, without a
 * transaction, then the rise against the stored value inside one, where the new total is also
 * written.
 */
#include "server/core/StarStatistic.h"

#include "server/core/Args.h"

namespace server {

Answer StarStatistic::Push(const Json& a, const Account& caller) {
  auto value = args::Int(a, "value");
  if (!value) return Answer::Fail(errors::kInvalidArguments, "value");
  const int64_t levelCount = backend_.settings().levelCount;
  int64_t wins = 0;
  if (auto it = a.find("levels"); it != a.end() && !it->is_null()) {
    if (!it->is_array()) return Answer::Fail(errors::kInvalidArguments, "levels");
    for (const auto& level : *it) {
      if (!level.is_number_integer() || level.get<int64_t>() < 1 || level.get<int64_t>() > levelCount)
        return Answer::Fail(errors::kInvalidArguments, "levels");
      ++wins;
    }
  }
  // With 100 levels the highest total accepted is 300.
  if (*value < 0 || *value > 3 * levelCount)
    return Answer::Fail(errors::kNotAllowed, "more stars than the levels of the set give");
  Storage& st = backend_.storage();
  const std::string& name = backend_.settings().starStatistic;
  std::optional<Answer> answer;
  st.Atomically([&] {
    // A player without a row counts as holding 0.
    int64_t held = 0;
    for (const auto& row : st.StatisticRows(name))
      if (row.playerId == caller.playerId) held = row.value;
    // With 10 held and two wins named, up to 16 passes; a lower total gives a negative difference
    // and passes too.
    if (*value - held > 3 * wins) {
      answer = Answer::Fail(errors::kNotAllowed, "the stars rise by more than the levels won give");
      return false;
    }
    st.SetStatistic(name, caller.playerId, *value);
    answer = Answer::Ok(Json{{"value", *value}});
    return true;
  });
  // Each path through the work sets `answer`, and a storage exception leaves before this line.
  return *answer;
}

}  // namespace server
