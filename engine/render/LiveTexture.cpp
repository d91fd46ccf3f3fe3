/*
 * Keeps the named pictures in one table for the whole program and stamps each write with a number
 * from a single counter, so a reader can tell new pixels by comparing versions.
 */
#include "engine/render/LiveTexture.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, LiveTexture>& Table() {
  static std::map<std::string, LiveTexture> table;
  return table;
}
// Shared by all names and never reset, so a name removed and made again gets a higher version than
// it had, not one a backend may already have seen.
long nextVersion = 0;
}  // namespace

void LiveTextures::Set(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
  LiveTexture& t = Table()[name];
  t.width = width;
  t.height = height;
  t.rgba = std::move(rgba);
  t.version = ++nextVersion;
}

void LiveTextures::Create(const std::string& name, int width, int height) {
  std::vector<uint8_t> black;
  if (width > 0 && height > 0) {
    black.assign(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  }
  Set(name, width, height, std::move(black));
}

LiveTexture* LiveTextures::Edit(const std::string& name) {
  auto& table = Table();
  auto it = table.find(name);
  if (it == table.end()) return nullptr;
  // Raised once per call, before the caller writes; writing later through a kept pointer leaves
  // the version unchanged, so call Edit for each change.
  it->second.version = ++nextVersion;
  return &it->second;
}

const LiveTexture* LiveTextures::Find(const std::string& name) {
  auto& table = Table();
  if (table.empty()) return nullptr;
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

void LiveTextures::Remove(const std::string& name) { Table().erase(name); }

}  // namespace engine
