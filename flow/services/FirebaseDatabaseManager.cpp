/*
 * Opens the database connection, asks for the version record and decides whether the game must be
 * updated. Init comes first, since GetVersionUpdate does nothing until the connection is open. The
 * read runs as a routine on the caller's host, and its answer goes through TakeVersionAnswer,
 * which checks and trims the record before IsHigherVersion decides. Only a higher version changes
 * the public state.
 */
#include "flow/services/FirebaseDatabaseManager.h"

#include <charconv>
#include <sstream>

#include "engine/Log.h"
#include "online/services/database/FirebaseDataUtils.h"

namespace {

// Each part must be a whole non-negative number: "1.10" gives 1 and 10, while "1..2", "1.x" and an
// empty text fail.
bool ParseVersion(const std::string& text, std::vector<long>& out) {
  out.clear();
  if (text.empty()) return false;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, '.');) {
    long v = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (part.empty() || ec != std::errc() || p != part.data() + part.size() || v < 0) return false;
    out.push_back(v);
  }
  return !out.empty();
}

// What the update popup can show: more is cut off here, so an overlong record cannot stall the
// splash screen laying out its text.
constexpr size_t kMaxVersionText = 32;
constexpr size_t kMaxNotes = 20;
constexpr size_t kMaxNoteText = 500;

// `text` cut to at most `limit` bytes, at the start of a UTF-8 character.
std::string Cut(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  // The text is longer than the limit here, so the byte at `end` exists. If a three-byte character
  // starts at byte 498, a limit of 500 steps back to 498 and drops it whole.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

FirebaseDatabaseManager& FirebaseDatabaseManager::Instance() {
  static FirebaseDatabaseManager manager;
  return manager;
}

bool FirebaseDatabaseManager::IsHigherVersion(const std::string& remote, const std::string& local) {
  std::vector<long> r, l;
  if (!ParseVersion(remote, r) || !ParseVersion(local, l)) return false;
  // Parts compare as numbers from the left: 1.10 is higher than 1.9, and 1.2 equals 1.2.0, which
  // is not higher.
  for (size_t i = 0; i < std::max(r.size(), l.size()); ++i) {
    const long a = i < r.size() ? r[i] : 0, b = i < l.size() ? l[i] : 0;
    if (a != b) return a > b;
  }
  return false;
}

void FirebaseDatabaseManager::TakeVersionAnswer(const nlohmann::ordered_json& value, const std::string& appVersion) {
  if (!value.is_object()) return;
  auto current = value.find("VersionCurrent");
  if (current == value.end() || !current->is_string()) {
    engine::Log::Warn("the version record has no VersionCurrent text; it was ignored");
    return;
  }
  VersionRecord record;
  record.VersionCurrent = current->get<std::string>();
  // An overlong version is refused and not cut, since a shortened one could read as a different
  // number.
  if (record.VersionCurrent.size() > kMaxVersionText) {
    engine::Log::Warn("the version record's VersionCurrent is longer than {} characters; it was ignored",
                      kMaxVersionText);
    return;
  }
  bool cut = false;
  if (auto notes = value.find("ReleaseNotes"); notes != value.end() && notes->is_array())
    for (const auto& n : *notes) {
      if (!n.is_string()) continue;
      // Tested before adding, so exactly 20 notes do not count as cut but a 21st text does.
      // Entries that are not text are skipped and take no place.
      if (record.ReleaseNotes.size() == kMaxNotes) {
        cut = true;
        break;
      }
      const std::string& note = n.get_ref<const std::string&>();
      cut = cut || note.size() > kMaxNoteText;
      record.ReleaseNotes.push_back(Cut(note, kMaxNoteText));
    }
  if (cut)
    engine::Log::Warn("the version record's release notes were cut to {} notes of {} characters", kMaxNotes,
                      kMaxNoteText);
  // An equal, lower or unreadable version leaves `version` and the flag as they were.
  if (!IsHigherVersion(record.VersionCurrent, appVersion)) return;
  version = std::move(record);
  isRequireUpdateGame = true;
}

void FirebaseDatabaseManager::Init() {
  if (OpenConnection()) engine::Log::Info("---------------- Firebase Database Init success ---------------");
  ListenToLogins();
}

void FirebaseDatabaseManager::GetVersionUpdate(engine::Component* host, const std::string& appVersion) {
  if (!IsInit || !host) return;
  // Stops the earlier request first, so at most one is tracked and a replaced one cannot answer
  // late.
  OnStopGetVersionUpdate();
  host_ = host;
  request_ =
      host->StartCoroutine(FirebaseDataUtils::Read(m_databaseReference, kVersionPath,
                                                   [this, appVersion](bool ok, const nlohmann::ordered_json& value) {
                                                     if (ok) TakeVersionAnswer(value, appVersion);
                                                   }),
                           "VersionUpdate");
}

void FirebaseDatabaseManager::OnStopGetVersionUpdate() {
  // The host may be gone already; then there is nothing to stop and only the handle is cleared.
  // Calling this without a request is fine.
  if (engine::Component* host = host_.get(); host && request_.IsRunning()) host->StopCoroutine(request_);
  request_ = {};
  host_.reset();
}
