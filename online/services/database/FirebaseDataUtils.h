#pragma once
// The five operations through which the game reads and writes the realtime database. Each is a
// routine the caller starts on one of its components (it ends with that component): it puts the
// client online, starts the request, waits for its answer one frame at a time and calls back once,
// on the main thread, never inside the call that started it.
//
//   Pull<T>       (ok, record or nothing)       the node at the path as one record
//   PullChild<T>  (ok, map key -> record)       every child as a record; one that does not
//                                              convert fails the whole read
//   GetValue      (ok, text or nothing)         the node when it is a text; any other kind gives
//                                              nothing and still counts as read
//   SetValue      (ok)                          a plain value at the path
//   PushJson      (ok)                          replaces the node with the JSON; nothing removes it
//
// A read that fails logs "Pull data false" and answers (false, nothing); a path with nothing at it
// logs "Pull success but no data" and answers (true, nothing); otherwise "Pull data success".
// Records are mapped from the node's JSON by field name (nlohmann's from_json for T): fields
// missing in the JSON keep their defaults, members the record lacks are ignored. An empty root
// reference (the manager's connection is not open) answers false: "not connected".
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "online/services/database/DatabaseConnection.h"

class FirebaseDataUtils {
 public:
  using Json = nlohmann::ordered_json;
  // A read's answer: ok, and the node (null when the path holds nothing).
  using ReadCallback = std::function<void(bool ok, const Json& value)>;

  template <class T>
  static engine::Routine Pull(DatabaseReference root, const std::string& path,
                              std::function<void(bool, std::optional<T>)> callback) {
    return Read(root, path, [callback = std::move(callback)](bool ok, const Json& value) {
      if (!callback) return;
      if (!ok || value.is_null()) return callback(ok, std::nullopt);
      std::optional<T> record = Convert<T>(value);
      if (!record) engine::Log::Warn("Pull data: the record does not read");
      callback(record.has_value(), std::move(record));
    });
  }

  template <class T>
  static engine::Routine PullChild(DatabaseReference root, const std::string& path,
                                   std::function<void(bool, std::optional<std::map<std::string, T>>)> callback) {
    return Read(root, path, [callback = std::move(callback)](bool ok, const Json& value) {
      if (!callback) return;
      if (!ok || value.is_null()) return callback(ok, std::nullopt);
      std::map<std::string, T> out;
      if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
          std::optional<T> record = Convert<T>(child);
          if (!record) {
            engine::Log::Warn("Pull data: the child {} does not read; the read fails", key);
            return callback(false, std::nullopt);
          }
          out.emplace(key, std::move(*record));
        }
      } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
          if (value[i].is_null()) continue;
          std::optional<T> record = Convert<T>(value[i]);
          if (!record) return callback(false, std::nullopt);
          out.emplace(std::to_string(i), std::move(*record));
        }
      } else {
        return callback(false, std::nullopt);
      }
      callback(true, std::move(out));
    });
  }

  static engine::Routine GetValue(DatabaseReference root, const std::string& path,
                                  std::function<void(bool, std::optional<std::string>)> callback);
  static engine::Routine SetValue(DatabaseReference root, const std::string& path, const std::string& value,
                                  std::function<void(bool)> callback);
  static engine::Routine PushJson(DatabaseReference root, const std::string& path,
                                  const std::optional<std::string>& json, std::function<void(bool)> callback);

  // The common read: the node at the path, logged as above.
  static engine::Routine Read(DatabaseReference root, std::string path, ReadCallback callback);

 private:
  template <class T>
  static std::optional<T> Convert(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    try {
      return nlohmann::json::parse(value.dump()).get<T>();
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  static engine::Routine Write(DatabaseReference root, std::string path, bool raw, std::optional<std::string> text,
                               std::function<void(bool)> callback);
};
