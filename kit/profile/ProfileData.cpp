/*
 * Links each typed value to the preference store and holds the bit mask and vector text code. A
 * value registers itself on construction and is bound at once through Start or later by the
 * manager; Bind ciphers the tag into the key, then lets the typed class load or store through
 * OnStoreOpened. Reads and writes pass through ReadPlain and WritePlain, which do nothing with the
 * store while the value is unbound. The manager's open state and cipher are shared by all values.
 */
#include "kit/profile/ProfileData.h"

#include "engine/PlayerPrefs.h"
#include "kit/profile/DataEncryption.h"
#include "kit/profile/ProfileManager.h"

using engine::PlayerPrefs;

// ---- the store link ----

ProfileValueBase::ProfileValueBase(std::string tag) : tag_(std::move(tag)) { ProfileManager::Register(this); }

ProfileValueBase::~ProfileValueBase() { ProfileManager::Unregister(this); }

void ProfileValueBase::Start() {
  if (ProfileManager::IsOpen()) Bind();
}

void ProfileValueBase::Bind() {
  encryptedTag_.clear();
  try {
    encryptedTag_ = ProfileManager::DataEncryption()->encrypt(tag_);
  } catch (const std::exception& e) {
    engine::Log::Error("the profile value \"{}\" has no key: {}", tag_, e.what());
  }
  // Must precede OnStoreOpened, because isHasValue, ReadPlain and WritePlain all refuse to touch
  // the store while this is false.
  bound_ = true;
  OnStoreOpened();
  // Cleared last, since OnStoreOpened reads it to choose between writing the value in memory and
  // loading the stored one.
  writtenWhileClosed_ = false;
}

void ProfileValueBase::Unbind() {
  bound_ = false;
  // Starts a new closed spell: only a write made from now on will override the stored text at the
  // next Bind.
  writtenWhileClosed_ = false;
  encryptedTag_.clear();
}

bool ProfileValueBase::isHasValue() const { return bound_ && PlayerPrefs::HasKey(encryptedTag_); }

std::optional<std::string> ProfileValueBase::ReadPlain() const {
  if (!bound_ || !ProfileManager::DataEncryption()) return std::nullopt;
  const std::string stored = PlayerPrefs::GetString(encryptedTag_, "");
  // A failed check comes back as an empty optional and other failures as exceptions; both end as
  // no value, and the caller falls back to its default without writing it.
  try {
    auto plain = ProfileManager::DataEncryption()->decrypt(stored);
    if (!plain) LogUnreadable("its check does not match");
    return plain;
  } catch (const std::exception& e) {
    LogUnreadable(e.what());
    return std::nullopt;
  }
}

void ProfileValueBase::WritePlain(const std::string& text) {
  if (!bound_ || !ProfileManager::DataEncryption()) {
    // The text itself can be dropped: save has already put the value in memory, and OnStoreOpened
    // formats it again from there.
    writtenWhileClosed_ = true;
    return;
  }
  try {
    PlayerPrefs::SetString(encryptedTag_, ProfileManager::DataEncryption()->encrypt(text));
  } catch (const std::exception& e) {
    engine::Log::Error("the profile value \"{}\" could not be stored: {}", tag_, e.what());
  }
}

void ProfileValueBase::LogUnreadable(std::string_view why) const {
  engine::Log::Warn("the stored profile value \"{}\" cannot be read ({}); its default is used", tag_, why);
}

// ---- the bit mask ----

void IntBitMaskProfileData::turnOn(int bit) {
  if (bit < 0 || bit > 31) return;
  // The work is done unsigned so that bit 31, the sign bit, can be shifted and set like the
  // others. Calling save instead of setValue skips the equality test.
  save(std::int32_t(std::uint32_t(Data()) | (1u << bit)));
}

void IntBitMaskProfileData::turnOff(int bit) {
  if (bit < 0 || bit > 31) return;
  // Clearing bit 0 of 5 (binary 101) leaves 4.
  save(std::int32_t(std::uint32_t(Data()) & ~(1u << bit)));
}

bool IntBitMaskProfileData::isOn(int bit) const {
  if (bit < 0 || bit > 31) return false;
  return (std::uint32_t(Data()) >> bit) & 1u;
}

// ---- vector codecs ----

namespace profile_codec {

namespace {
// Squared once here so that the comparisons need no square root. A move of 0.000005 squares to
// 2.5e-11 and counts as equal, so setValue does not store it.
constexpr float kVectorEpsilonSq = 1e-5f * 1e-5f;
constexpr float kQuaternionEpsilon = 0.000001f;
}  // namespace

std::optional<std::vector<float>> SplitFloats(std::string_view text, int n) {
  std::vector<float> out;
  out.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    std::string_view part = text;
    // For n = 2, "1,2,3" is cut into "1" and "2,3"; the last part is handed to ParseFloat whole.
    if (i + 1 < n) {
      const auto comma = text.find(',');
      if (comma == std::string_view::npos) return std::nullopt;
      part = text.substr(0, comma);
      text.remove_prefix(comma + 1);
    }
    const auto v = NumberText::ParseFloat(part);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

std::string JoinFloats(std::initializer_list<float> values) {
  std::string out;
  for (float v : values) {
    // The comma goes in front of a later part, so the text does not end in one, which would give
    // SplitFloats an empty last part.
    if (!out.empty()) out += ',';
    out += NumberText::Format(v);
  }
  return out;
}

bool Vec2::Equal(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude() < kVectorEpsilonSq; }

bool Vec3::Equal(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < kVectorEpsilonSq;
}

bool Vec4::Equal(Vector4 a, Vector4 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
  return dx * dx + dy * dy + dz * dz + dw * dw < kVectorEpsilonSq;
}

bool Quat::Equal(Quaternion a, Quaternion b) {
  // For unit quaternions the dot product approaches 1 as the two line up, so a larger value means
  // closer, unlike the distances above.
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w > 1.0f - kQuaternionEpsilon;
}

std::optional<engine::Vector2> Vec2::Parse(std::string_view s) {
  const auto v = SplitFloats(s, 2);
  if (!v) return std::nullopt;
  // SplitFloats returns either nothing or exactly n numbers, so the fixed indexes here and in the
  // parsers below stay in range.
  return engine::Vector2{(*v)[0], (*v)[1]};
}

std::optional<engine::Vector3> Vec3::Parse(std::string_view s) {
  const auto v = SplitFloats(s, 3);
  if (!v) return std::nullopt;
  return engine::Vector3{(*v)[0], (*v)[1], (*v)[2]};
}

std::optional<Vector4> Vec4::Parse(std::string_view s) {
  const auto v = SplitFloats(s, 4);
  if (!v) return std::nullopt;
  return Vector4{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

std::optional<Quaternion> Quat::Parse(std::string_view s) {
  const auto v = SplitFloats(s, 4);
  if (!v) return std::nullopt;
  return Quaternion{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

std::optional<engine::Rect> RectC::Parse(std::string_view s) {
  const auto v = SplitFloats(s, 4);
  if (!v) return std::nullopt;
  // The order x, y, width, height must match RectC::Format, or stored rectangles would read back
  // with their parts swapped.
  return engine::Rect{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

}  // namespace profile_codec
