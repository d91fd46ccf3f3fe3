#include "kit/profile/UserUtils.h"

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

std::unique_ptr<CurrentUser> UserUtils::ReadProfileFromDevice() {
  if (!PlayerPrefs::HasKey(kRecordKey)) return std::make_unique<CurrentUser>();
  const std::string text = PlayerPrefs::GetString(kRecordKey, "");
  const std::string sum = PlayerPrefs::GetString(kCheckSumKey, "");
  if (sum != CheckSumText(text)) {
    engine::Log::Warn("the stored player record does not match its check sum; a new record is used");
    return std::make_unique<CurrentUser>();
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_string(text.c_str());
  if (!parsed || !doc.document_element()) {
    engine::Log::Warn("the stored player record is not XML ({}); a new record is used", parsed.description());
    return std::make_unique<CurrentUser>();
  }
  try {
    return CurrentUser::Deserialize(doc.document_element());
  } catch (const std::exception& e) {
    engine::Log::Warn("the stored player record cannot be read ({}); a new record is used", e.what());
    return std::make_unique<CurrentUser>();
  }
}

void UserUtils::RemoveProfileFromDevice() { PlayerPrefs::DeleteKey(kRecordKey); }
