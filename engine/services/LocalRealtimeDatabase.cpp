#include "engine/services/LocalRealtimeDatabase.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/Device.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::services {
namespace {

std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> out;
  std::stringstream in(path);
  for (std::string part; std::getline(in, part, '/');)
    if (!part.empty()) out.push_back(part);
  return out;
}

const nlohmann::ordered_json* Find(const nlohmann::ordered_json& tree, const std::vector<std::string>& parts) {
  const nlohmann::ordered_json* node = &tree;
  for (const auto& p : parts) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(p);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

}  // namespace

void LocalRealtimeDatabase::Set(const std::string& path, nlohmann::ordered_json value) {
  nlohmann::ordered_json* node = &tree_;
  for (const auto& p : Parts(path)) {
    if (!node->is_object()) *node = nlohmann::ordered_json::object();
    node = &(*node)[p];
  }
  *node = std::move(value);
}

std::shared_ptr<RealtimeDatabase::Read> LocalRealtimeDatabase::Get(const std::string& path) {
  auto read = std::make_shared<Read>();
  read->done = true;
  const std::vector<std::string> parts = Parts(path);
  const std::string file =
      file_.empty() ? (std::filesystem::path(Device::DataFolder()) / "realtime_db.json").string() : file_;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    Json doc;
    try {
      if (auto text = ReadFile(file)) doc = ParseJson(*text, file);
    } catch (const JsonError& e) {
      Log::Warn("realtime database: {}; the read of {} failed", e.what(), path);
      return read;
    }
    if (const auto* node = Find(doc, parts)) {
      read->ok = true;
      read->value = *node;
      return read;
    }
  }
  read->ok = true;
  if (const auto* node = Find(tree_, parts)) read->value = *node;
  return read;
}

}  // namespace engine::services
