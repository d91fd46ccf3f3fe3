/*
 * Carries out database requests through two coroutines, Read and Write, with the text operations
 * as thin wrappers around them. GetValue narrows what Read answers, while SetValue and PushJson
 * differ in the raw flag they hand to Write. Both coroutines check the root, go online, poll the
 * task once a frame and then answer. The callback and arguments live in the coroutine until then,
 * so no state is shared between requests.
 */
#include "online/services/database/FirebaseDataUtils.h"

#include <memory>

using engine::services::RealtimeDatabase;

engine::Routine FirebaseDataUtils::Read(DatabaseReference root, std::string path, ReadCallback callback) {
  // The arguments are kept in locals for the whole routine.
  const DatabaseReference db = root;
  const std::string where = path;
  const ReadCallback answer = std::move(callback);
  if (!db) {
    // Waiting a frame first keeps the callback out of the call that started the routine, even when
    // there is nothing to ask.
    co_await engine::NextFrame();
    engine::Log::Info("Pull data false: not connected");
    if (answer) answer(false, nullptr);
    co_return;
  }
  db->GoOnline();
  std::shared_ptr<RealtimeDatabase::Task> task = db->GetValueAsync(where);
  while (!task->IsDone()) co_await engine::NextFrame();
  // A task can be done without having completed, so this check separates a failed read from an
  // answered one.
  if (!task->IsCompleted()) {
    engine::Log::Info("Pull data false");
    if (answer) answer(false, nullptr);
  } else if (task->result.is_null()) {
    engine::Log::Info("Pull success but no data");
    if (answer) answer(true, nullptr);
  } else {
    engine::Log::Info("Pull data success");
    if (answer) answer(true, task->result);
  }
}

engine::Routine FirebaseDataUtils::GetValue(DatabaseReference root, const std::string& path,
                                            std::function<void(bool, std::optional<std::string>)> callback) {
  // The returned routine is Read's own, so the caller has one routine to start. A number at the
  // path answers (true, nothing).
  return Read(root, path, [callback = std::move(callback)](bool ok, const Json& value) {
    if (!callback) return;
    if (ok && value.is_string()) return callback(true, value.get<std::string>());
    callback(ok, std::nullopt);
  });
}

engine::Routine FirebaseDataUtils::SetValue(DatabaseReference root, const std::string& path, const std::string& value,
                                            std::function<void(bool)> callback) {
  // Not raw: the text is stored as a JSON string, so "5" stays text and does not become a number.
  return Write(root, path, false, value, std::move(callback));
}

engine::Routine FirebaseDataUtils::PushJson(DatabaseReference root, const std::string& path,
                                            const std::optional<std::string>& json,
                                            std::function<void(bool)> callback) {
  return Write(root, path, true, json, std::move(callback));
}

engine::Routine FirebaseDataUtils::Write(DatabaseReference root, std::string path, bool raw,
                                         std::optional<std::string> text, std::function<void(bool)> callback) {
  const DatabaseReference db = root;
  const std::string where = path;
  const std::optional<std::string> value = text;
  const std::function<void(bool)> answer = std::move(callback);
  if (!db) {
    co_await engine::NextFrame();
    engine::Log::Info("the database write of {} was not made: not connected", where);
    if (answer) answer(false);
    co_return;
  }
  db->GoOnline();
  // Raw text is handed over as JSON already written, so {"a":1} becomes a node with a child;
  // otherwise the value is wrapped as a JSON string first.
  std::shared_ptr<RealtimeDatabase::Task> task =
      raw ? db->SetRawJsonValueAsync(where, value) : db->SetValueAsync(where, value ? Json(*value) : Json());
  while (!task->IsDone()) co_await engine::NextFrame();
  if (answer) answer(task->IsCompleted());
}
