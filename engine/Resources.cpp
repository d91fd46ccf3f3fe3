#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string& RootRef() {
  static std::string root = [] {
    if (const char* env = std::getenv("MORVI_RESOURCES"); env && *env) return std::string(env);
#ifdef MORVI_RESOURCE_DIR
    return std::string(MORVI_RESOURCE_DIR);
#else
    return std::string("resources");
#endif
  }();
  return root;
}
const char* const kExtensions[] = {"", ".xml", ".json", ".txt", ".svg", ".png", ".wav", ".ogg"};
}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const std::string& Resources::Root() { return RootRef(); }
void Resources::SetRoot(const std::string& root) { RootRef() = root; }

std::optional<std::string> Resources::Resolve(const std::string& path) {
  if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
  for (const char* ext : kExtensions) {
    fs::path p = fs::path(Root()) / (path + ext);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::vector<std::string> Resources::List(const std::string& folder) {
  std::vector<std::string> out;
  if (folder.find("..") != std::string::npos) return out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(fs::path(Root()) / folder, ec))
    if (e.is_regular_file()) out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
