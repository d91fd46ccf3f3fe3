#include "kit/Utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/Log.h"
#include "kit/codec/TextUnits.h"

namespace {

struct SideRow {
  int x, y;
  float cos, sin;
  Side horizontal, vertical;
  float angle;
};

const SideRow& RowOf(Side side) {
  constexpr float s = Utils::sin45;
  static const SideRow rows[] = {
      {1, 0, 1, 0, Side::Right, Side::Null, 0},         // Right
      {1, 1, s, s, Side::Right, Side::Top, 45},         // TopRight
      {0, 1, 0, 1, Side::Null, Side::Top, 90},          // Top
      {-1, 1, -s, s, Side::Left, Side::Top, 135},       // TopLeft
      {-1, 0, -1, 0, Side::Left, Side::Null, 180},      // Left
      {-1, -1, -s, -s, Side::Left, Side::Bottom, 225},  // BottomLeft
      {0, -1, 0, -1, Side::Null, Side::Bottom, 270},    // Bottom
      {1, -1, s, -s, Side::Right, Side::Bottom, 315},   // BottomRight
  };
  static const SideRow none{0, 0, 0, 0, Side::Null, Side::Null, 0};
  const int i = static_cast<int>(side);
  return i >= 0 && i < 8 ? rows[i] : none;
}

}  // namespace

int Utils::X(Side side) { return RowOf(side).x; }
int Utils::Y(Side side) { return RowOf(side).y; }
int2 Utils::ToInt2(Side side) { return {RowOf(side).x, RowOf(side).y}; }
float Utils::Cos(Side side) { return RowOf(side).cos; }
float Utils::Sin(Side side) { return RowOf(side).sin; }
Side Utils::Horizontal(Side side) { return RowOf(side).horizontal; }
Side Utils::Vertical(Side side) { return RowOf(side).vertical; }
float Utils::ToAngle(Side side) { return RowOf(side).angle; }

Side Utils::RotateSide(Side side, int steps) {
  const std::int64_t v = (std::int64_t(static_cast<int>(side)) + steps) % 8;
  return static_cast<Side>(v < 0 ? v + 8 : v);
}

Side Utils::MirrorSide(Side side) { return side == Side::Null ? Side::Null : RotateSide(side, 4); }

bool Utils::IsStraight(Side side) {
  return side == Side::Right || side == Side::Top || side == Side::Left || side == Side::Bottom;
}

std::string Utils::Join(const std::vector<std::string>& texts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) out += separator;
    out += texts[i];
  }
  return out;
}

// ---- transforms ----

void Utils::Reset(engine::Transform* transform) {
  if (!transform) return;
  transform->localRotation = 0;
  transform->localPosition = engine::Vector3::zero();
  transform->localScale = engine::Vector3::one();
}

void Utils::DestroyChilds(engine::Transform* transform) {
  if (!transform) return;
  const auto children = transform->children();  // a copy: destruction may edit the list
  for (auto* child : children) engine::GameObject::Destroy(child->gameObject());
}

std::vector<engine::Transform*> Utils::AllChild(engine::Transform* transform, bool all) {
  std::vector<engine::Transform*> out;
  if (!transform) return out;
  for (auto* child : transform->children()) {
    out.push_back(child);
    if (all) {
      auto below = AllChild(child, true);
      out.insert(out.end(), below.begin(), below.end());
    }
  }
  return out;
}

std::vector<engine::Transform*> Utils::AndAllChild(engine::Transform* transform, bool all) {
  std::vector<engine::Transform*> out;
  if (!transform) return out;
  out.push_back(transform);
  auto below = AllChild(transform, all);
  out.insert(out.end(), below.begin(), below.end());
  return out;
}

engine::Transform* Utils::GetChildByPath(engine::Transform* transform, std::string_view path) {
  engine::Transform* current = transform;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view step = path.substr(start, end - start);
    if (!step.empty()) {
      engine::Transform* next = nullptr;
      for (auto* child : current->children())
        if (child->gameObject()->name == step) {
          next = child;
          break;
        }
      current = next;
    }
    start = end + 1;
  }
  return current;
}

// ---- vectors ----

engine::Vector2 Utils::To2D(engine::Vector3 v, Asix2 plane) {
  switch (plane) {
    case Asix2::XZ:
      return {v.x, v.z};
    case Asix2::YZ:
      return {v.z, v.y};
    case Asix2::XY:
    default:
      return {v.x, v.y};
  }
}

engine::Vector3 Utils::To3D(engine::Vector2 v, Asix2 plane) {
  switch (plane) {
    case Asix2::XZ:
      return {v.x, 0, v.y};
    case Asix2::YZ:
      return {0, v.y, v.x};
    case Asix2::XY:
    default:
      return {v.x, v.y, 0};
  }
}

engine::Vector2 Utils::Rotate(engine::Vector2 v, float degrees) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Utils::Angle(engine::Vector2 v) {
  // The unsigned angle to the positive x axis; a vector too short to have a direction gives 0.
  const float length = std::sqrt(v.sqrMagnitude());
  if (length < 1e-15f) return 0;
  const float cosine = engine::Mathf::Clamp(v.x / length, -1.f, 1.f);
  const float unsignedAngle = std::acos(cosine) * engine::Mathf::Rad2Deg;
  return v.y < 0 ? 360.f - unsignedAngle : unsignedAngle;
}

bool Utils::DistanceIsLessThen(engine::Vector2 v, float distance) {
  return std::fabs(v.x) <= distance && std::fabs(v.y) <= distance && v.x * v.x + v.y * v.y <= distance * distance;
}

// ---- text ----

std::string Utils::NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix, bool addSpaces) {
  if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
  if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char ch = name[i];
    // A blank before a capital that has any character but a line break before it.
    if (addSpaces && i > 0 && ch >= 'A' && ch <= 'Z' && name[i - 1] != '\n') out += ' ';
    out += ch;
  }
  return out;
}

std::string Utils::FormatText(std::string_view format, const std::vector<std::string>& values) {
  std::string out;
  const auto fail = [&](const char* why) {
    engine::Log::Warn("FormatText: {} in \"{}\"", why, format);
    return std::string(format);
  };
  const auto number = [&](size_t& i, long& value) {
    const size_t begin = i;
    value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && i - begin < 7)
      value = value * 10 + (format[i++] - '0');
    return i > begin;
  };
  const auto blanks = [&](size_t& i) {
    while (i < format.size() && format[i] == ' ') ++i;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    const char ch = format[i];
    if (ch == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return fail("a lone '}'");
    }
    if (ch != '{') {
      out += ch;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    ++i;
    long index = 0;
    if (!number(i, index)) return fail("a format item without an index");
    blanks(i);
    long width = 0;
    bool leftAlign = false;
    if (i < format.size() && format[i] == ',') {
      ++i;
      blanks(i);
      if (i < format.size() && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (!number(i, width)) return fail("an alignment without a width");
      blanks(i);
    }
    // A format string after ':' does not change a text value.
    if (i < format.size() && format[i] == ':')
      while (i < format.size() && format[i] != '}') ++i;
    if (i >= format.size() || format[i] != '}') return fail("an unclosed format item");
    if (size_t(index) >= values.size()) return fail("an index past the values");
    const std::string& value = values[size_t(index)];
    const size_t pad = size_t(width) > value.size() ? size_t(width) - value.size() : 0;
    if (!leftAlign) out.append(pad, ' ');
    out += value;
    if (leftAlign) out.append(pad, ' ');
  }
  return out;
}

std::string Utils::GenerateKey(int length) {
  static constexpr std::string_view chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
  std::string key;
  for (int i = 0; i < length; ++i) key += chars[size_t(engine::Random::Range(0, int(chars.size())))];
  return key;
}

namespace {
// The check sum of a sequence of UTF-16 units.
template <class Units>
double SumOfUnits(const Units& units) {
  double sum = 0;
  std::uint32_t previous = 0;
  std::uint32_t position = 0;
  for (auto unit : units) {
    ++position;
    const std::uint32_t term = (previous + 1u) * position * (std::uint32_t(unit) + 1u);
    sum += static_cast<std::int32_t>(term);
    previous = std::uint32_t(unit);
  }
  return sum;
}

// Below 2^17 bytes of ASCII no term wraps: (previous + 1) * (unit + 1) is at most 2^14, times a
// position below 2^17. (Sessions and player records are far shorter.)
constexpr std::size_t kUnwrappedLength = std::size_t(1) << 17;
// Within a block of 256 positions the weighted sum below stays far from 2^31.
constexpr std::size_t kBlock = 256;
// The weights j + 1 of a block, as 16-bit numbers in memory: so the compiler sees products of
// two 16-bit numbers, which it multiplies and adds eight at a time.
constexpr std::array<std::int16_t, kBlock> kWeights = [] {
  std::array<std::int16_t, kBlock> weights{};
  for (std::size_t j = 0; j < kBlock; ++j) weights[j] = std::int16_t(j + 1);
  return weights;
}();

// The check sum of an ASCII text shorter than kUnwrappedLength, as SumOfUnits gives it (each byte
// its own unit); nothing when a byte is not ASCII.
//
// The term of position i (from 0) is (i + 1) * q(i), q(i) = (byte[i - 1] + 1) * (byte[i] + 1).
// For a block starting at b, the sum of (b + j + 1) * q(b + j) is b * (sum of q) + (sum of
// (j + 1) * q): two sums of 16-bit numbers and products added in 32 bits, which the compiler
// runs with vector multiplies and multiply-adds.
std::optional<double> SumOfShortAscii(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  if (n == 0) return 0.0;
  unsigned char seen = bytes[0];
  std::int64_t sum = std::int64_t(bytes[0]) + 1;  // (0 + 1) * 1 * (byte + 1)
  for (std::size_t b = 1; b < n; b += kBlock) {
    const std::size_t length = std::min(kBlock, n - b);
    const unsigned char* block = bytes + b;
    std::int32_t unweighted = 0;
    std::int32_t weighted = 0;
    for (std::size_t j = 0; j < length; ++j) {
      seen |= block[j];
      // At most 2^14 for ASCII; beyond ASCII it may wrap, and the sum is dropped.
      const auto q = static_cast<std::int16_t>((block[j - 1] + 1) * (block[j] + 1));
      unweighted += q;
      weighted += kWeights[j] * q;
    }
    sum += std::int64_t(b) * unweighted + weighted;
  }
  if (seen >= 0x80) return std::nullopt;
  return double(sum);
}
}  // namespace

double Utils::CheckSum(std::string_view text) {
  if (text.size() < kUnwrappedLength) {
    if (const std::optional<double> sum = SumOfShortAscii(text)) return *sum;
  } else if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // A text of plain ASCII is its own UTF-16 units, one a byte: summed without converting it.
    return SumOfUnits(text);
  }
  return SumOfUnits(Utf8ToUtf16(text));
}
