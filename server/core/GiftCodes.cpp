/*
 * Checks, stores and redeems gift codes for the Backend that owns the storage and the day count.
 * Records are kept as JSON text, and RecordProblem judges them twice: when an operator publishes
 * one, and again through StoredRecord when it is read for redeeming or purging. Because a record
 * that passes has a valid date, later code can dereference DayOfDate without a test. Redeem
 * answers with the items but does not write them to the player's data.
 */
#include "server/core/GiftCodes.h"

#include "server/core/Args.h"
#include "server/core/Backend.h"

namespace server {

namespace {
bool IsUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The digit limit also rules out overflow. Empty text is refused, so "2024//7" is no date, while
// leading zeros are accepted.
std::optional<int64_t> Number(const std::string& s, size_t maxDigits) {
  if (s.empty() || s.size() > maxDigits) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Gives nothing both for text that does not parse and for JSON that breaks the record rules.
std::optional<Json> StoredRecord(const std::string& text) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || GiftCodes::RecordProblem(j)) return std::nullopt;
  return j;
}
}  // namespace

bool GiftCodes::IsCode(const std::string& code) {
  if (code.size() != 11) return false;
  // The first character says how the code may be used, so the digits 2 to 9 are refused there
  // though allowed later. "0ABCDEF1234" passes; "2ABCDEF1234" does not.
  if (code[0] != '0' && code[0] != '1' && !(code[0] >= 'A' && code[0] <= 'Z')) return false;
  for (size_t i = 1; i < code.size(); ++i)
    if (!IsUpperOrDigit(code[i])) return false;
  return true;
}

std::optional<int64_t> GiftCodes::DayOfDate(const std::string& date) {
  const size_t a = date.find('/');
  // Without a first slash b becomes npos too, so one test covers both missing slashes. A third
  // slash is refused as well.
  const size_t b = a == std::string::npos ? a : date.find('/', a + 1);
  if (b == std::string::npos || date.find('/', b + 1) != std::string::npos) return std::nullopt;
  auto y = Number(date.substr(0, a), 4);
  auto m = Number(date.substr(a + 1, b - a - 1), 2);
  auto d = Number(date.substr(b + 1), 2);
  if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 and 2000 are leap years, 1900 is not, so "2000/2/29" is a date and "1900/2/29" is not.
  const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
  const int64_t last = kDays[*m - 1] + (*m == 2 && leap ? 1 : 0);
  if (*d > last) return std::nullopt;
  return DaysFromCivil(*y, static_cast<unsigned>(*m), static_cast<unsigned>(*d));
}

// Reports the first problem found, as text that PublishGiftCode passes on as the reason. Ids and
// amounts pair up by index, hence the equal lengths. Amounts run from 1 to 1000000, ids start at
// 0, and the note may be absent.
std::optional<std::string> GiftCodes::RecordProblem(const Json& record) {
  if (!record.is_object()) return "the record is not an object";
  auto items = record.find("items");
  if (items == record.end() || !items->is_object()) return "items";
  auto ids = items->find("IDItems");
  auto values = items->find("ValueItems");
  if (ids == items->end() || values == items->end() || !ids->is_array() || !values->is_array() ||
      ids->size() != values->size() || ids->empty()) {
    return "items need IDItems and ValueItems of one length";
  }
  for (size_t i = 0; i < ids->size(); ++i) {
    const Json& id = (*ids)[i];
    const Json& v = (*values)[i];
    if (!id.is_number_integer() || id.get<int64_t>() < 0 || !v.is_number_integer() || v.get<int64_t>() <= 0 ||
        v.get<int64_t>() > 1000000) {
      return "items hold item ids and positive amounts";
    }
  }
  auto date = record.find("expireDate");
  if (date == record.end() || !date->is_string() || !DayOfDate(date->get<std::string>())) {
    return "expireDate is not yyyy/M/d";
  }
  auto note = record.find("note");
  if (note != record.end() && !note->is_string()) return "note";
  return std::nullopt;
}

Answer GiftCodes::Redeem(const Json& a, const Account& caller) {
  const std::string code = args::Text(a, "code").value_or("");
  if (!IsCode(code)) return Answer::Fail(errors::kInvalidArguments, "not a gift code");
  Storage& st = backend_.storage();
  const int64_t today = backend_.Today();
  std::optional<Answer> answer;
  // The checks and the use of the code form one transaction, so two players cannot both take a
  // one-use code. Every refusal comes before a change is made.
  st.Atomically([&] {
    auto text = st.GiftCode(code);
    if (!text) {
      answer = Answer::Fail(errors::kNotFound, "no such gift code");
      return false;
    }
    auto record = StoredRecord(*text);
    if (!record) {
      answer = Answer::Fail(errors::kInvalidArguments, "the code's record is unsound");
      return false;
    }
    // The expiry day itself still counts: a code for day 100 is redeemed when today is 100 and
    // refused when it is 101.
    if (*DayOfDate((*record)["expireDate"].get<std::string>()) < today) {
      answer = Answer::Fail(errors::kExpired, "the code's last day has passed");
      return false;
    }
    const bool oneUse = IsOneUse(code);
    if (oneUse) {
      // Deleting a one-use code is what marks it as used, so a later attempt gets kNotFound rather
      // than kAlreadyRedeemed.
      st.DeleteGiftCode(code);
    } else if (!st.AddGiftCodeMarker(code, caller.playerId)) {
      answer = Answer::Fail(errors::kAlreadyRedeemed, "the player redeemed this code");
      return false;
    }
    answer = Answer::Ok(Json{{"code", code},
                             {"items", (*record)["items"]},
                             {"note", record->value("note", std::string())},
                             {"oneUse", oneUse}});
    return true;
  });
  return *answer;
}

std::optional<Answer> GiftCodes::Operator(const std::string& op, const Json& a) {
  Storage& st = backend_.storage();
  if (op == "ListGiftCodes") {
    Json codes = Json::array();
    for (const auto& row : st.GiftCodes()) {
      Json record = Json::parse(row.record, nullptr, false);
      // A record that does not parse is listed as its raw text, so the operator can still see it.
      codes.push_back(Json{{"code", row.code}, {"record", record.is_discarded() ? Json(row.record) : record}});
    }
    return Answer::Ok(Json{{"codes", codes}});
  }
  if (op == "PurgeExpiredGiftCodes") {
    const int64_t today = backend_.Today();
    Json deleted = Json::array();
    st.Atomically([&] {
      for (const auto& row : st.GiftCodes()) {
        auto record = StoredRecord(row.record);
        // An unreadable record is left for the operator to look at; only a known past day goes.
        if (!record || *DayOfDate((*record)["expireDate"].get<std::string>()) >= today) continue;
        st.DeleteGiftCode(row.code);
        deleted.push_back(row.code);
      }
      return true;
    });
    return Answer::Ok(Json{{"deleted", deleted}});
  }
  // Must come before the code is checked: other operator requests carry no code, and nullopt sends
  // them back to Backend.
  if (op != "PublishGiftCode" && op != "DeleteGiftCode") return std::nullopt;
  const std::string code = args::Text(a, "code").value_or("");
  if (!IsCode(code)) return Answer::Fail(errors::kInvalidArguments, "not a gift code");
  if (op == "DeleteGiftCode") {
    // Holds the number of markers removed, or nothing when the code did not exist. Zero is a
    // success, for a code nobody had redeemed.
    std::optional<int> markers;
    st.Atomically([&] {
      markers = st.DeleteGiftCode(code);
      return markers.has_value();
    });
    if (!markers) return Answer::Fail(errors::kNotFound, "no such gift code");
    return Answer::Ok(Json{{"markers", *markers}});
  }
  auto it = a.find("record");
  if (it == a.end()) return Answer::Fail(errors::kInvalidArguments, "record");
  if (auto problem = RecordProblem(*it)) return Answer::Fail(errors::kInvalidArguments, *problem);
  // Builds the stored record from the three known members, so extra ones in the request are
  // dropped and a missing note becomes empty text.
  Json record{{"items", (*it)["items"]}, {"expireDate", (*it)["expireDate"]}, {"note", it->value("note", "")}};
  bool added = false;
  st.Atomically([&] {
    added = st.AddGiftCode(code, record.dump());
    return added;
  });
  if (!added) return Answer::Fail(errors::kAlreadyExists, "the code is published already");
  return Answer::Ok(Json{{"code", code}});
}

}  // namespace server
