#include "board/view/GameCamera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/design/LevelAssistant.h"
#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/view/FieldArea.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Project.h"

using engine::Vector3;

namespace {

float SlotOffset() {
  if (Project::HasMain()) return Project::main()->slot_offset;
  static const float fallback = Project().slot_offset;
  return fallback;
}

// The height of the loaded design (the session's when the loader has none); 9 without either.
int LoadedDesignHeight() {
  if (LevelAssistant::HasMain())
    if (const auto& design = LevelAssistant::main()->design) return design->height();
  if (SessionInfo::current && SessionInfo::current->design()) return SessionInfo::current->design()->height();
  return 9;
}

// The columns the view must hold: the played window's width (the loaded design's without a
// session), at least nine, so that a narrow board keeps the size of a nine-column one.
int ViewColumns() {
  int columns = 0;
  if (SessionInfo::current) columns = SessionInfo::current->activeArea().width();
  else if (LevelAssistant::HasMain())
    if (const auto& design = LevelAssistant::main()->design) columns = design->width();
  return std::max(9, columns);
}

int SessionDesignHeight() {
  if (SessionInfo::current && SessionInfo::current->design()) return SessionInfo::current->design()->height();
  return LoadedDesignHeight();
}

// The centre of the played window in slots: half its width (whole slots) plus its left column
// across, half the design's height above its bottom row up. The bottom row is 0 but on deep
// levels, whose window moves up and down the taller design.
engine::Vector2 ActiveCentre() {
  if (!SessionInfo::current) return {0, float(SessionDesignHeight()) * 0.5f};
  const ::area& active = SessionInfo::current->activeArea();
  return {active.width() * 0.5f + float(active.left()), float(active.down()) + float(SessionDesignHeight()) * 0.5f};
}

// The screen rectangle, in pixels, that the board is framed in: the field area's, or the whole
// screen without one.
engine::Rect FieldFrame() {
  const engine::Rect screen{0, 0, float(std::max(1, engine::Screen::width)),
                            float(std::max(1, engine::Screen::height))};
  FieldArea* area = FieldArea::main();
  engine::UIRect* rect = area ? area->rect.get() : nullptr;
  if (!rect) return screen;
  const engine::Rect frame = rect->GetScreenRect();
  if (!(frame.width >= 1 && frame.height >= 1)) return screen;
  return frame;
}

}  // namespace

void GameCamera::Awake() {
  main = this;
  camera = GetComponent<engine::Camera>();
  transform()->localPosition = transform()->localPosition + Vector3(0, 10, 0);
  depth = -1;
}

float GameCamera::GetTargetSize() {
  const float s = SlotOffset();
  const float w = float(std::max(1, engine::Screen::width));
  const float h = float(std::max(1, engine::Screen::height));
  const float rows = float(LoadedDesignHeight());
  const float columns = float(ViewColumns());
  // The board's columns (nine at least, plus a margin) across the field area; the view's
  // half-height at least 0.9 of the board's height on the whole screen, so the board keeps its
  // share of the screen while the HUD takes the rest; and the whole board inside the field area
  // with a quarter unit to spare. Then the whole screen's half-height at that scale. A field area
  // that fills the screen gives the first two terms alone.
  const engine::Rect frame = FieldFrame();
  const float fitted = std::max({(s * columns * 0.5f + 0.25f) * frame.height / frame.width,
                                 s * rows * 0.9f * frame.height / h, s * rows * 0.5f + 0.25f});
  const float size = fitted * h / frame.height;
  camSize.y = size;
  camSize.x = size * w / h;
  return size;
}

engine::Vector3 GameCamera::FramedPosition(float size) const {
  const float s = SlotOffset();
  const engine::Vector2 centre = ActiveCentre() * s;
  // Shift the view so that the board's centre lands on the field area's centre.
  const float w = float(std::max(1, engine::Screen::width));
  const float h = float(std::max(1, engine::Screen::height));
  const engine::Vector2 offset = FieldFrame().center() - engine::Vector2(w / 2, h / 2);
  const float unitsPerPixel = size > 0 ? 2 * size / h : 0;
  return {centre.x - offset.x * unitsPerPixel, centre.y - offset.y * unitsPerPixel, -10};
}

void GameCamera::OnScreenResize() {
  FieldArea* area = FieldArea::main();
  if (!area) return;
  area->UpdateParameters();
  const float size = GetTargetSize();
  if (engine::Camera* cam = camera.get()) cam->orthographicSize = size;
  transform()->SetPosition(FramedPosition(size) - Vector3(2 * camSize.x, 0, 0));
  depth = 1;
  inView_ = false;
}

void GameCamera::ShowField(float speed) {
  if (SessionInfo::current) framedArea_ = SessionInfo::current->activeArea();
  showSpeed_ = speed;
  targetSize = GetTargetSize();
  targetPosition = FramedPosition(targetSize);
  animate = false;
  inView_ = false;
  StopCoroutine(showRoutine);
  showRoutine = StartCoroutine(ShowRoutine(speed), "ShowField");
}

engine::Routine GameCamera::ShowRoutine(float speed) {
  animate = true;
  if (!FieldArea::main()) {
    while (!FieldArea::main()) co_await engine::NextFrame();
    // Framed without the field area so far: frame again now that it is there.
    targetSize = GetTargetSize();
    targetPosition = FramedPosition(targetSize);
  }
  FieldArea::main()->UpdateParameters();
  if (engine::Camera* cam = camera.get()) cam->orthographicSize = targetSize;
  camPos = targetPosition;
  const float s = SlotOffset();
  while (transform()->position() != targetPosition) {
    const float step = engine::Time::unscaledDeltaTime * speed * s;
    transform()->SetPosition(Vector3::MoveTowards(transform()->position(), targetPosition, step));
    if (transform()->position() == targetPosition) break;
    co_await engine::NextFrame();
  }
  animate = false;
  inView_ = true;
}

void GameCamera::LateUpdate() {
  if (!SessionInfo::current || SessionInfo::current->activeArea() == framedArea_) return;
  // A hidden board, or one sliding out, is framed by the next show.
  if (showRoutine.IsRunning()) ShowField(showSpeed_);
  else if (inView_) ShowField(kWindowSpeed);
}

void GameCamera::OnFieldAreaChanged() {
  if (!inView_ || animate || _isShaking) return;
  targetSize = GetTargetSize();
  targetPosition = FramedPosition(targetSize);
  camPos = {targetPosition.x, targetPosition.y};
  if (engine::Camera* cam = camera.get()) cam->orthographicSize = targetSize;
  transform()->SetPosition(targetPosition);
}

engine::Routine GameCamera::HideFieldRoutine() {
  while (animate) co_await engine::NextFrame();
  animate = true;
  inView_ = false;
  float t = 0;
  const Vector3 start = transform()->position();
  const Vector3 target = start + Vector3(0, 10, 0);
  while (t < 1) {
    t += (0.5f - std::fabs(0.5f - t) + 0.05f) * engine::Time::unscaledDeltaTime * 6;
    transform()->SetPosition(Vector3::Lerp(start, target, t));
    co_await engine::NextFrame();
  }
  animate = false;
}

void GameCamera::SetPosition(float y, float size) {
  int width = 0;
  if (SessionInfo::current) width = SessionInfo::current->activeArea().width();
  transform()->SetPosition({float(width / 2), y, -10});
  if (engine::Camera* cam = camera.get()) cam->orthographicSize = size;
}

void GameCamera::Shake(float stress) {
  if (!_isShaking) {
    _trauma = std::clamp(_trauma + stress, 0.f, 1.f);
    _isShaking = true;
    StartCoroutine(ShakeRoutine(), "Shake");
  } else {
    _trauma = std::clamp(_trauma + stress * 0.5f, 0.f, 1.f);
  }
}

engine::Routine GameCamera::ShakeRoutine() {
  const Vector3 startPosition = transform()->localPosition;
  const float startAngle = transform()->localRotation;
  _isShaking = true;
  Vector3 lastOffset;
  float lastAngle = 0;
  for (;;) {
    const float shake = std::pow(_trauma, TraumaExponent);
    if (!(shake > 0)) break;
    const float time = float(engine::Time::time) * 25;
    auto noise = [time](int k) { return 2 * PerlinNoise(float(k), time) - 1; };
    const Vector3 offset = Vector3(MaximumTranslationShake.x * noise(0), MaximumTranslationShake.y * noise(1),
                                   MaximumTranslationShake.z * noise(2)) *
                           shake;
    // Our transforms turn about z only, so the z component of the angular shake is the one shown.
    const float angle = MaximumAngularShake.z * noise(5) * shake;
    transform()->localPosition = transform()->localPosition + (offset - lastOffset);
    transform()->localRotation += angle - lastAngle;
    lastOffset = offset;
    lastAngle = angle;
    _trauma = std::clamp(_trauma - engine::Time::deltaTime, 0.f, 1.f);
    co_await engine::NextFrame();
  }
  transform()->localPosition = startPosition;
  transform()->localRotation = startAngle;
  _isShaking = false;
}

float GameCamera::PerlinNoise(float x, float y) {
  // Classic gradient noise over a fixed permutation, scaled from about -1..1 to 0..1.
  static const std::array<int, 512> perm = [] {
    static const int base[256] = {
        151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
        8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
        117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
        71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
        55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
        18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
        124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
        28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
        129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
        242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
        181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
        67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
    std::array<int, 512> p{};
    for (int i = 0; i < 512; ++i) p[size_t(i)] = base[i & 255];
    return p;
  }();
  auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  auto grad = [](int hash, float gx, float gy) {
    switch (hash & 3) {
      case 0:
        return gx + gy;
      case 1:
        return -gx + gy;
      case 2:
        return gx - gy;
      default:
        return -gx - gy;
    }
  };
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = int(fx) & 255, yi = int(fy) & 255;
  const float dx = x - fx, dy = y - fy;
  const float u = fade(dx), v = fade(dy);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const int aa = perm[size_t(perm[size_t(xi)] + yi)], ab = perm[size_t(perm[size_t(xi)] + yi + 1)];
  const int ba = perm[size_t(perm[size_t(xi + 1)] + yi)], bb = perm[size_t(perm[size_t(xi + 1)] + yi + 1)];
  const float x1 = lerp(grad(aa, dx, dy), grad(ba, dx - 1, dy), u);
  const float x2 = lerp(grad(ab, dx, dy - 1), grad(bb, dx - 1, dy - 1), u);
  return std::clamp((lerp(x1, x2, v) + 1) * 0.5f, 0.f, 1.f);
}
