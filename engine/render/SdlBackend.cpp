#include "engine/render/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/FrameCrop.h"
#include "engine/render/LiveTexture.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMeasure.h"

namespace engine {

namespace {
const char* const kFontRegular[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const char* const kFontBold[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr int kMinRaster = 16, kMaxRaster = 2048;
constexpr long kTextKeepFrames = 120;  // a text texture unused this long is let go
constexpr size_t kKeptWidths = 4096;   // text widths kept before they are measured afresh

// Rasterises an SVG picture held in memory (width 0: at its own size).
SDL_Surface* RasteriseSvg(const std::string& data, int width) {
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);  // the SVG loaders leave the stream open
  return s;
}

bool CropToFrame(SDL_Rect& src, SDL_FRect& dst, bool flipX, bool flipY, float width, float height) {
  return CropAxis(dst.x, dst.w, src.x, src.w, flipX, width) && CropAxis(dst.y, dst.h, src.y, src.h, flipY, height);
}

// A device a GL driver could draw with: a DRM card or render node, or the NVIDIA driver's.
bool HasGraphicsDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// SDL unloads the libraries it opened (X11, D-Bus, the GL driver) when it shuts down; what those
// libraries still hold then looks lost to the leak checker. Keeping them loaded until the process
// ends leaves only our own leaks to report.
void KeepLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__)
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (auto& n : names) dlopen(n.c_str(), RTLD_NOLOAD | RTLD_NODELETE | RTLD_LAZY);
#endif
}

Uint8 Channel(float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255.f)); }

bool FileExists(const char* path) {
  SDL_RWops* rw = SDL_RWFromFile(path, "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

// Raster widths step by a quarter octave, so a picture is never drawn more than ~19% smaller
// than it was rasterised, and a size animation does not rasterise every frame.
int RasterStep(float needed) {
  int k = int(std::ceil(4 * std::log2(std::max(needed, 1.f) / float(kMinRaster))));
  k = std::clamp(k, 0, 28);
  return std::min(kMaxRaster, int(std::lround(kMinRaster * std::exp2(k / 4.0))));
}
}  // namespace

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool sdlStarted = false, imgStarted = false, ttfStarted = false;
  int width = 0, height = 0;  // of the frame being drawn
  long frame = 0;

  struct Sprite {
    bool missing = false;
    bool svg = false;
    std::string data;  // SVG source
    int nativeW = 0, nativeH = 0;
    std::map<int, SDL_Texture*> sizes;  // SVG rasters by width; PNG under 0
    std::string file;
  };
  // Recoloured copies of sprites, by sprite name, recolouring and raster width.
  std::map<std::tuple<std::string, float, float, float, int>, SDL_Texture*> recolored;
  std::unordered_map<std::string, Sprite> sprites;
  // Streaming textures of the live textures, with the version they were last filled from.
  struct Live {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long version = -1;
  };
  std::unordered_map<std::string, Live> lives;

  // One open face per weight, set to the pixel size asked for: a face of the CJK font holds some
  // 2 MB, and a label that grows in an animation asks for every size on its way.
  struct Face {
    TTF_Font* font = nullptr;
    int px = 0;
  };
  Face faces[2];  // regular, bold
  // What layout asks of the faces, by text, pixel size and weight: a size change empties the
  // face's glyph cache, so asking again would load the glyphs again.
  std::unordered_map<std::string, int> widths;
  std::map<std::pair<int, bool>, FontMetrics> metrics;
  std::string regularPath, boldPath;
  bool fontWarned = false;

  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  std::unordered_map<std::string, CachedText> texts;

  std::vector<Rect> clips;
  bool clipEmpty = false;

  ~Impl() {
    if (ttfStarted) TextMeasure::Install({}, {});
    for (auto& [name, s] : sprites)
      for (auto& [w, t] : s.sizes) SDL_DestroyTexture(t);
    for (auto& [key, t] : recolored) SDL_DestroyTexture(t);
    for (auto& [key, l] : lives) SDL_DestroyTexture(l.texture);
    for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
    for (Face& f : faces)
      if (f.font) TTF_CloseFont(f.font);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    KeepLoadedLibraries();
    if (ttfStarted) TTF_Quit();
    if (imgStarted) IMG_Quit();
    if (sdlStarted) SDL_Quit();
  }

  SDL_Texture* FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
  }

  Sprite& LoadSprite(const std::string& name) {
    auto [it, fresh] = sprites.try_emplace(name);
    Sprite& s = it->second;
    if (!fresh) return s;
    auto file = Resources::Resolve("Sprites/" + name);
    if (!file) {
      Log::Warn("no sprite '{}' under {}/Sprites", name, Resources::Root());
      s.missing = true;
      return s;
    }
    s.file = *file;
    s.svg = file->size() > 4 && file->compare(file->size() - 4, 4, ".svg") == 0;
    if (s.svg) {
      auto data = ReadFile(*file);
      SDL_Surface* native = data ? RasteriseSvg(*data, 0) : nullptr;
      if (!native) {
        Log::Warn("sprite '{}' could not be read: {}", *file, IMG_GetError());
        s.missing = true;
        return s;
      }
      s.data = std::move(*data);
      s.nativeW = native->w;
      s.nativeH = native->h;
      SDL_FreeSurface(native);
    } else {
      SDL_Texture* t = FromSurface(IMG_Load(file->c_str()));
      if (!t) {
        Log::Warn("sprite '{}' could not be read: {}", *file, IMG_GetError());
        s.missing = true;
        return s;
      }
      SDL_QueryTexture(t, nullptr, nullptr, &s.nativeW, &s.nativeH);
      s.sizes[0] = t;
    }
    return s;
  }

  // The texture of a live texture, filled again when its pixels changed; none when there is none.
  SDL_Texture* LiveTextureOf(const std::string& name, int& tw, int& th) {
    const LiveTexture* pic = LiveTextures::Find(name);
    if (!pic) return nullptr;
    Live& l = lives[name];
    if (pic->width <= 0 || pic->height <= 0 || pic->rgba.size() < size_t(pic->width) * size_t(pic->height) * 4)
      return nullptr;
    if (l.texture && (l.w != pic->width || l.h != pic->height)) {
      SDL_DestroyTexture(l.texture);
      l.texture = nullptr;
    }
    if (!l.texture) {
      l.texture =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, pic->width, pic->height);
      if (!l.texture) return nullptr;
      SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeLinear);
      l.w = pic->width;
      l.h = pic->height;
      l.version = -1;
    }
    if (l.version != pic->version) {
      SDL_UpdateTexture(l.texture, nullptr, pic->rgba.data(), pic->width * 4);
      l.version = pic->version;
    }
    tw = l.w;
    th = l.h;
    return l.texture;
  }

  // The texture of a sprite drawn about `w` x `h` pixels large (for the whole picture).
  SDL_Texture* SpriteTexture(const std::string& name, float w, float h, int& tw, int& th) {
    if (SDL_Texture* live = LiveTextureOf(name, tw, th)) return live;
    Sprite& s = LoadSprite(name);
    if (s.missing) return nullptr;
    SDL_Texture* t = nullptr;
    if (!s.svg) {
      t = s.sizes[0];
    } else {
      float aspect = s.nativeH > 0 ? float(s.nativeW) / float(s.nativeH) : 1.f;
      int rw = RasterStep(std::max(w, h * aspect));
      auto found = s.sizes.find(rw);
      if (found != s.sizes.end()) {
        t = found->second;
      } else {
        t = FromSurface(RasteriseSvg(s.data, rw));
        if (!t) {
          Log::Warn("sprite '{}' could not be rasterised: {}", name, IMG_GetError());
          s.missing = true;
          return nullptr;
        }
        s.sizes[rw] = t;
      }
    }
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    return t;
  }

  // The sprite with its colours turned in hue and scaled in saturation and brightness, made once
  // per sprite, recolouring and raster size.
  SDL_Texture* RecoloredTexture(const SpriteDraw& d, float w, float h, int& tw, int& th) {
    Sprite& s = LoadSprite(d.sprite);
    if (s.missing) return nullptr;
    int rw = 0;
    if (s.svg) {
      float aspect = s.nativeH > 0 ? float(s.nativeW) / float(s.nativeH) : 1.f;
      rw = RasterStep(std::max(w, h * aspect));
    }
    auto key = std::make_tuple(d.sprite, d.hue, d.saturation, d.value, rw);
    if (recolored.size() >= 512 && !recolored.count(key)) {
      // Recolourings that keep changing would pile up: start the cache afresh.
      for (auto& [k, old] : recolored) SDL_DestroyTexture(old);
      recolored.clear();
    }
    SDL_Texture*& t = recolored[key];
    if (!t) {
      SDL_Surface* raw = s.svg ? RasteriseSvg(s.data, rw) : IMG_Load(s.file.c_str());
      SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (raw) SDL_FreeSurface(raw);
      if (!rgba) return nullptr;
      SDL_LockSurface(rgba);
      for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) RecolorPixel(row + 4 * x, d.hue, d.saturation, d.value);
      }
      SDL_UnlockSurface(rgba);
      t = FromSurface(rgba);
      if (!t) return nullptr;
    }
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    return t;
  }

  static void RecolorPixel(Uint8* p, float hue, float saturation, float value) {
    float r = p[0] / 255.f, g = p[1] / 255.f, b = p[2] / 255.f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), range = mx - mn;
    float hh = 0;
    if (range > 0) {
      if (mx == r) hh = std::fmod((g - b) / range + 6, 6.f);
      else if (mx == g) hh = (b - r) / range + 2;
      else hh = (r - g) / range + 4;
    }
    float sat = mx > 0 ? range / mx : 0;
    hh = std::fmod(hh + hue / 60.f + 36000.f, 6.f);
    sat = std::clamp(sat * saturation, 0.f, 1.f);
    float val = std::clamp(mx * value, 0.f, 1.f);
    float c = val * sat, xx = c * (1 - std::fabs(std::fmod(hh, 2.f) - 1)), m0 = val - c;
    float rgb[3];
    switch (int(hh)) {
      case 0:
        rgb[0] = c;
        rgb[1] = xx;
        rgb[2] = 0;
        break;
      case 1:
        rgb[0] = xx;
        rgb[1] = c;
        rgb[2] = 0;
        break;
      case 2:
        rgb[0] = 0;
        rgb[1] = c;
        rgb[2] = xx;
        break;
      case 3:
        rgb[0] = 0;
        rgb[1] = xx;
        rgb[2] = c;
        break;
      case 4:
        rgb[0] = xx;
        rgb[1] = 0;
        rgb[2] = c;
        break;
      default:
        rgb[0] = c;
        rgb[1] = 0;
        rgb[2] = xx;
        break;
    }
    for (int i = 0; i < 3; ++i) p[i] = Uint8(std::lround((rgb[i] + m0) * 255.f));
  }

  TTF_Font* Font(float size, bool bold) {
    int px = std::clamp(int(std::lround(size)), 4, 512);
    Face& face = faces[bold ? 1 : 0];
    if (face.font) {
      if (face.px != px && TTF_SetFontSize(face.font, px) != 0) {
        Log::Error("text of {} px cannot be drawn: {}", px, TTF_GetError());
        return nullptr;
      }
      face.px = px;
      return face.font;
    }
    const std::string& path = bold && !boldPath.empty() ? boldPath : regularPath;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFontIndex(path.c_str(), px, 0);
    if (!f) {
      if (!fontWarned)
        Log::Error("no font could be opened for text: {}", path.empty() ? "none installed" : TTF_GetError());
      fontWarned = true;
      return nullptr;
    }
    if (bold && boldPath.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    face = {f, px};
    return f;
  }

  float Width(const std::string& s, float size, bool bold) {
    if (s.empty()) return 0;
    const int px = std::clamp(int(std::lround(size)), 4, 512);
    std::string key = s;
    key += '\x1f';
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    if (auto it = widths.find(key); it != widths.end()) return float(it->second);
    TTF_Font* f = Font(size, bold);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    if (widths.size() >= kKeptWidths) widths.clear();
    widths.emplace(std::move(key), w);
    return float(w);
  }

  FontMetrics Metrics(float size, bool bold) {
    const std::pair<int, bool> key{std::clamp(int(std::lround(size)), 4, 512), bold};
    if (auto it = metrics.find(key); it != metrics.end()) return it->second;
    TTF_Font* f = Font(size, bold);
    if (!f) return {size, size};
    const FontMetrics m{float(TTF_FontAscent(f)), float(TTF_FontLineSkip(f))};
    metrics.emplace(key, m);
    return m;
  }

  CachedText* Text(const std::string& text, float size, bool bold) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(int(std::lround(size)));
    key += bold ? 'b' : 'r';
    if (auto it = texts.find(key); it != texts.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    TTF_Font* f = Font(size, bold);
    if (!f) return nullptr;
    SDL_Texture* t = FromSurface(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!t) return nullptr;
    CachedText& c = texts[key];
    c.texture = t;
    SDL_QueryTexture(t, nullptr, nullptr, &c.w, &c.h);
    c.lastUsed = frame;
    return &c;
  }

  int outputWidth = 0, outputHeight = 0;  // the drawing area's size at the last whole frame
  void ApplyClip() {
    clipEmpty = false;
    if (clips.empty()) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return;
    }
    const Rect& r = clips.back();
    int x0 = int(std::floor(r.x)), x1 = int(std::ceil(r.x + r.width));
    int y0 = int(std::floor(float(height) - (r.y + r.height))), y1 = int(std::ceil(float(height) - r.y));
    if (x1 <= x0 || y1 <= y0) {
      clipEmpty = true;
      return;
    }
    SDL_Rect c{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer, &c);
  }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::Open(const std::string& title, int width, int height, std::string& error) {
  // Left to itself SDL falls back to its off-screen driver where there is no display, and the
  // game would run unseen; that driver is used only when asked for by name.
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if (!requested || !*requested) {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (x11 && *x11) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    } else if (wayland && *wayland) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    } else {
      error = "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return nullptr;
    }
  }
  // Without a graphics device GL runs on the processor (Mesa's llvmpipe under a virtual display):
  // SDL's own software renderer draws the same frames for a third of its time and without the
  // some 90 MB its compiler and copies of the textures hold. A renderer named by SDL_RENDER_DRIVER
  // is left to SDL.
  const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
  if ((!driver || !*driver) && !HasGraphicsDevice()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  Impl& m = *b->impl_;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  m.sdlStarted = true;
  m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE);
  if (!m.window) {
    error = SDL_GetError();
    return nullptr;
  }
  m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED);
  if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  if (!m.renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
  m.imgStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!m.imgStarted) Log::Warn("PNG pictures cannot be read: {}", IMG_GetError());
  if (TTF_Init() == 0) {
    m.ttfStarted = true;
    for (const char* p : kFontRegular)
      if (FileExists(p)) {
        m.regularPath = p;
        break;
      }
    for (const char* p : kFontBold)
      if (FileExists(p)) {
        m.boldPath = p;
        break;
      }
    if (m.regularPath.empty())
      Log::Error("no font for text is installed (looked for {} and {})", kFontRegular[0], kFontRegular[1]);
    // Layout questions outside drawing measure with the same fonts.
    Impl* impl = &m;
    TextMeasure::Install([impl](const std::string& s, float size, bool bold) { return impl->Width(s, size, bold); },
                         [impl](float size, bool bold) { return impl->Metrics(size, bold); });
  } else {
    Log::Error("text cannot be drawn: {}", TTF_GetError());
  }
  return b;
}

void SdlBackend::OutputSize(int& w, int& h) const {
  w = h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
}
SDL_Window* SdlBackend::window() const { return impl_->window; }
SDL_Renderer* SdlBackend::renderer() const { return impl_->renderer; }

bool SdlBackend::BeginFrameIn(Color clear, int width, int height, Rect region) {
  Impl& m = *impl_;
  int ow, oh;
  OutputSize(ow, oh);
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(m.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  const int w = width > 0 ? width : ow, h = height > 0 ? height : oh;
  if (!software || ow != m.outputWidth || oh != m.outputHeight || w != m.width || h != m.height) {
    BeginFrame(clear, width, height);
    return false;
  }
  ++m.frame;
  SDL_RenderSetScale(m.renderer, float(ow) / float(m.width), float(oh) / float(m.height));
  // The region is the frame's outermost clip: every clip inside is cut to it, and the last pop
  // comes back to it.
  m.clips.assign(1, region);
  m.ApplyClip();
  if (m.clipEmpty) return true;
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m.renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
  SDL_RenderFillRect(m.renderer, nullptr);
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlBackend::BeginFrame(Color clear, int width, int height) {
  Impl& m = *impl_;
  ++m.frame;
  int ow, oh;
  OutputSize(ow, oh);
  m.outputWidth = ow;
  m.outputHeight = oh;
  m.width = width > 0 ? width : ow;
  m.height = height > 0 ? height : oh;
  // Draw in the caller's pixels whatever the real size of the drawing area.
  SDL_RenderSetScale(m.renderer, float(ow) / float(m.width), float(oh) / float(m.height));
  m.clips.clear();
  m.ApplyClip();
  SDL_SetRenderDrawColor(m.renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
  SDL_RenderClear(m.renderer);
}

void SdlBackend::DrawSprite(const SpriteDraw& d) {
  Impl& m = *impl_;
  if (m.clipEmpty || d.screen.width <= 0 || d.screen.height <= 0 || d.source.width <= 0 || d.source.height <= 0) return;
  int tw = 0, th = 0;
  const float fullW = d.screen.width / d.source.width, fullH = d.screen.height / d.source.height;
  SDL_Texture* t =
      d.Recolored() ? m.RecoloredTexture(d, fullW, fullH, tw, th) : m.SpriteTexture(d.sprite, fullW, fullH, tw, th);
  if (!t) return;
  SDL_Rect src{int(std::lround(d.source.x * float(tw))),
               int(std::lround((1 - d.source.y - d.source.height) * float(th))),
               std::max(1, int(std::lround(d.source.width * float(tw)))),
               std::max(1, int(std::lround(d.source.height * float(th))))};
  SDL_FRect dst{d.screen.x, float(m.height) - (d.screen.y + d.screen.height), d.screen.width, d.screen.height};
  SDL_FPoint centre{d.pivot.x * d.screen.width, (1 - d.pivot.y) * d.screen.height};
  int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  // Of an upright sprite that reaches out of the frame only the texels in it are drawn: the
  // software renderer scales the whole picture first, and a shade many screens wide took a third
  // of a second a frame.
  if (d.rotation == 0 && !CropToFrame(src, dst, d.flipX, d.flipY, float(m.width), float(m.height))) return;
  SDL_SetTextureColorMod(t, Channel(d.tint.r), Channel(d.tint.g), Channel(d.tint.b));
  SDL_SetTextureAlphaMod(t, Channel(d.tint.a));
  SDL_RenderCopyExF(m.renderer, t, &src, &dst, -d.rotation, &centre, SDL_RendererFlip(flip));
}

void SdlBackend::DrawText(const TextDraw& d) {
  Impl& m = *impl_;
  if (m.clipEmpty || d.runs.empty()) return;
  auto width = [&](const std::string& s, float size, bool bold) { return m.Width(s, size, bold); };
  auto metrics = [&](float size, bool bold) { return m.Metrics(size, bold); };
  auto layout = TextLayout::Layout(d, width, metrics);
  for (auto& p : layout.pieces) {
    const TextRun& run = d.runs[p.run];
    if (p.text.find_first_not_of(' ') == std::string::npos || run.color.a <= 0) continue;
    // With character spacing every character is drawn on its own, moved on by its width and the
    // spacing.
    std::vector<std::string> parts;
    if (d.spacing == 0) {
      parts.push_back(p.text);
    } else {
      for (size_t i = 0; i < p.text.size();) {
        size_t n = 1;
        while (i + n < p.text.size() && (static_cast<unsigned char>(p.text[i + n]) & 0xC0) == 0x80) ++n;
        parts.push_back(p.text.substr(i, n));
        i += n;
      }
    }
    float x = p.x;
    for (const std::string& part : parts) {
      const float advance = width(part, run.size, run.bold) + d.spacing;
      if (part == " ") {
        x += advance;
        continue;
      }
      auto* c = m.Text(part, run.size, run.bold);
      if (!c) continue;
      SDL_SetTextureColorMod(c->texture, Channel(run.color.r), Channel(run.color.g), Channel(run.color.b));
      SDL_SetTextureAlphaMod(c->texture, Channel(run.color.a));
      SDL_FRect dst{std::round(x), std::round(float(m.height) - p.top), float(c->w), float(c->h)};
      SDL_RenderCopyF(m.renderer, c->texture, nullptr, &dst);
      x += advance;
    }
  }
}

void SdlBackend::DrawGeometry(const GeometryDraw& d) {
  Impl& m = *impl_;
  if (m.clipEmpty || d.vertices.empty() || d.indices.empty()) return;
  SDL_Texture* t = nullptr;
  if (!d.texture.empty()) {
    float x0 = d.vertices[0].position.x, x1 = x0, y0 = d.vertices[0].position.y, y1 = y0;
    for (auto& v : d.vertices) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
    }
    int tw, th;
    t = m.SpriteTexture(d.texture, x1 - x0, y1 - y0, tw, th);
    if (!t) return;
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  std::vector<SDL_Vertex> v(d.vertices.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const Vertex2D& s = d.vertices[i];
    v[i].position = {s.position.x, float(m.height) - s.position.y};
    v[i].color = {Channel(s.color.r), Channel(s.color.g), Channel(s.color.b), Channel(s.color.a)};
    v[i].tex_coord = {s.uv.x, 1 - s.uv.y};
  }
  if (SDL_RenderGeometry(m.renderer, t, v.data(), int(v.size()), d.indices.data(), int(d.indices.size())) != 0) {
    static bool warned = false;
    if (!warned) Log::Warn("a mesh could not be drawn: {}", SDL_GetError());
    warned = true;
  }
}

void SdlBackend::PushClip(Rect r) {
  Impl& m = *impl_;
  m.clips.push_back(m.clips.empty() ? r : Intersection(m.clips.back(), r));
  m.ApplyClip();
}

void SdlBackend::PopClip() {
  Impl& m = *impl_;
  if (m.clips.empty()) {
    Log::Error("clip stack popped more often than pushed");
    return;
  }
  m.clips.pop_back();
  m.ApplyClip();
}

void SdlBackend::EndFrame() {
  Impl& m = *impl_;
  if (!m.clips.empty()) {
    m.clips.clear();
    m.ApplyClip();
  }
  SDL_RenderPresent(m.renderer);
  if (m.frame % 60 == 0) {
    for (auto it = m.texts.begin(); it != m.texts.end();) {
      if (m.frame - it->second.lastUsed > kTextKeepFrames) {
        SDL_DestroyTexture(it->second.texture);
        it = m.texts.erase(it);
      } else {
        ++it;
      }
    }
    // A live texture that is gone (the intro's picture once its scene has closed) frees its own.
    for (auto it = m.lives.begin(); it != m.lives.end();) {
      if (!LiveTextures::Find(it->first)) {
        SDL_DestroyTexture(it->second.texture);
        it = m.lives.erase(it);
      } else {
        ++it;
      }
    }
  }
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  Impl& m = *impl_;
  int w, h;
  OutputSize(w, h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) {
    Log::Error("screenshot '{}' not written: {}", path, SDL_GetError());
    return false;
  }
  // The picture is encoded in memory and then written with every write checked, so a full disk
  // is an error, never a cut file reported as written.
  std::string png;
  SDL_RWops* sink = SDL_AllocRW();
  bool ok = sink != nullptr;
  if (sink) {
    sink->hidden.unknown.data1 = &png;
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
      static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
      return count;
    };
    sink->close = [](SDL_RWops* rw) -> int {
      SDL_FreeRW(rw);
      return 0;
    };
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0) {
      ok = IMG_SavePNG_RW(s, sink, 1) == 0;  // closes the sink
    } else {
      ok = false;
      SDL_FreeRW(sink);
    }
  }
  SDL_FreeSurface(s);
  if (!ok) {
    Log::Error("screenshot '{}' not written: {}", path, SDL_GetError());
    return false;
  }
  std::string error;
  if (!WriteFileWhole(path, png, &error)) {
    Log::Error("screenshot not written: {}", error);
    return false;
  }
  return true;
}

}  // namespace engine
