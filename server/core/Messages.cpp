/*
 * Converts requests and answers to and from JSON, tolerating absent members when reading.
 */
#include "server/core/Messages.h"

namespace server {

Json Request::ToJson() const { return Json{{"op", op}, {"session", session}, {"args", args}}; }

// Does not report errors: a member that is missing or of the wrong type keeps its default, and
// Dispatch then refuses what it cannot use.
Request Request::FromJson(const Json& j) {
  Request r;
  if (!j.is_object()) return r;
  if (auto it = j.find("op"); it != j.end() && it->is_string()) r.op = it->get<std::string>();
  if (auto it = j.find("session"); it != j.end() && it->is_string()) r.session = it->get<std::string>();
  if (auto it = j.find("args"); it != j.end() && it->is_object()) r.args = *it;
  return r;
}

Answer Answer::Ok(Json value) {
  Answer a;
  a.ok = true;
  a.value = std::move(value);
  return a;
}

Answer Answer::Fail(std::string error, std::string reason) {
  Answer a;
  a.error = std::move(error);
  a.reason = std::move(reason);
  return a;
}

// A failed answer carries error and reason but no value.
Json Answer::ToJson() const {
  if (ok) return Json{{"ok", true}, {"value", value}};
  return Json{{"ok", false}, {"error", error}, {"reason", reason}};
}

Answer Answer::FromJson(const Json& j) {
  if (!j.is_object()) return Fail(errors::kInvalidArguments, "not an answer");
  if (j.value("ok", false)) return Ok(j.contains("value") ? j["value"] : Json::object());
  // A failure that names no error is read as kStorageFailed, so error is not left empty.
  return Fail(j.value("error", std::string(errors::kStorageFailed)), j.value("reason", std::string()));
}

}  // namespace server
