#include "engine/render/LiveTexture.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, LiveTexture>& Table() {
  static std::map<std::string, LiveTexture> table;
  return table;
}
long nextVersion = 0;
}  // namespace

void LiveTextures::Set(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
  LiveTexture& t = Table()[name];
  t.width = width;
  t.height = height;
  t.rgba = std::move(rgba);
  t.version = ++nextVersion;
}

const LiveTexture* LiveTextures::Find(const std::string& name) {
  auto& table = Table();
  if (table.empty()) return nullptr;
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

void LiveTextures::Remove(const std::string& name) { Table().erase(name); }

}  // namespace engine
