#include "kit/profile/UserUtils.h"

#include <ctime>
#include <optional>
#include <sstream>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/Utils.h"
#include "kit/codec/NumberText.h"
#include "kit/profile/CurrentUser.h"

using engine::PlayerPrefs;

std::string UserUtils::ToText(const CurrentUser& user) {
  const pugi::xml_document doc = user.Serialize();
  std::ostringstream out;
  doc.document_element().print(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  std::string text = out.str();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string UserUtils::CheckSumText(const std::string& text) {
  return NumberText::FormatGeneral15(Utils::CheckSum(text));
}

void UserUtils::WriteProfileOnDevice(const CurrentUser& user) {
  const std::string text = ToText(user);
  PlayerPrefs::SetString(kRecordKey, text);
  PlayerPrefs::SetString(kCheckSumKey, CheckSumText(text));
  PlayerPrefs::Save();
}

std::string UserUtils::KeepAside(const std::string& why) {
  const std::string text = PlayerPrefs::GetString(kRecordKey, "");
  const std::string sum = PlayerPrefs::GetString(kCheckSumKey, "");
  // The time stamp names the copy; a second copy within the same second gets a number.
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string key = std::string(kRecordKey) + ".damaged-" + stamp;
  for (int n = 2; PlayerPrefs::HasKey(key); ++n)
    key = std::string(kRecordKey) + ".damaged-" + stamp + "-" + std::to_string(n);
  PlayerPrefs::SetString(key, text);
  PlayerPrefs::SetString(key + "@", sum);
  // The damaged record leaves its place, so the fresh one never overwrites it and the next start
  // does not keep it a second time.
  PlayerPrefs::DeleteKey(kRecordKey);
  PlayerPrefs::DeleteKey(kCheckSumKey);
  PlayerPrefs::Save();
  engine::Log::Warn("the stored player record {}; it was kept aside under the preference key \"{}\" in {}", why, key,
                    PlayerPrefs::Path());
  return key;
}

std::unique_ptr<CurrentUser> UserUtils::ReadProfileFromDevice() {
  if (!PlayerPrefs::HasKey(kRecordKey)) return std::make_unique<CurrentUser>();
  const std::string text = PlayerPrefs::GetString(kRecordKey, "");
  const std::string sum = PlayerPrefs::GetString(kCheckSumKey, "");
  if (sum != CheckSumText(text)) {
    // The store's last good copy holds the record as it was after the last clean save: when it is
    // whole, it is the newest record that was written. (Read before the damaged one is moved
    // aside, whose save refreshes the copy.)
    const std::optional<std::string> goodText = PlayerPrefs::LastGoodString(kRecordKey);
    const std::optional<std::string> goodSum = PlayerPrefs::LastGoodString(kCheckSumKey);
    KeepAside("does not match its check sum");
    if (goodText && goodSum && *goodSum == CheckSumText(*goodText) && *goodText != text) {
      pugi::xml_document doc;
      if (doc.load_string(goodText->c_str()) && doc.document_element()) {
        try {
          auto user = CurrentUser::Deserialize(doc.document_element());
          PlayerPrefs::SetString(kRecordKey, *goodText);
          PlayerPrefs::SetString(kCheckSumKey, *goodSum);
          PlayerPrefs::Save();
          engine::Log::Warn("the player record was restored from the last good copy of {}", PlayerPrefs::Path());
          return user;
        } catch (const std::exception&) {
          // Not readable either: the new record stands.
        }
      }
    }
    return std::make_unique<CurrentUser>();
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_string(text.c_str());
  if (!parsed || !doc.document_element()) {
    KeepAside(std::string("is not XML (") + parsed.description() + ")");
    return std::make_unique<CurrentUser>();
  }
  try {
    return CurrentUser::Deserialize(doc.document_element());
  } catch (const std::exception& e) {
    KeepAside(std::string("cannot be read (") + e.what() + ")");
    return std::make_unique<CurrentUser>();
  }
}

void UserUtils::RemoveProfileFromDevice() { PlayerPrefs::DeleteKey(kRecordKey); }
