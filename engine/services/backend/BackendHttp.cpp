/*
 * Sends a request as a JSON POST over a curl handle kept for the object's lifetime, and turns the
 * reply or the transport error into an Answer. Post sets its options anew on each call, because
 * the URL, body and reply buffer are locals of that call.
 */
#include "engine/services/backend/BackendHttp.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::services {

namespace {
// curl hands over the reply piece by piece. Returning less than was offered makes it stop with a
// write error, which Post reports as "failed"; a body of exactly 8 MiB still passes.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  auto* body = static_cast<std::string*>(out);
  // An answer is bounded as a request is; a server that sends more is not one of ours.
  if (body->size() + size * count > (8u << 20)) return 0;
  body->append(data, size * count);
  return size * count;
}
}  // namespace

BackendHttp::BackendHttp(std::string baseUrl, long timeoutMs) : base_(std::move(baseUrl)), timeoutMs_(timeoutMs) {
  while (!base_.empty() && base_.back() == '/') base_.pop_back();
  static std::once_flag once;
  // The global set-up must come before the first handle and runs once, even when several threads
  // build their first connection together.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  curl_ = curl_easy_init();
}

BackendHttp::~BackendHttp() {
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

server::Answer BackendHttp::Post(const std::string& path, const server::Request& request) {
  auto* curl = static_cast<CURL*>(curl_);
  // The constructor does not check the handle it gets, so a failed creation shows here.
  if (!curl) return server::Answer::Fail("failed", "no HTTP client");
  const std::string url = base_ + path;
  const std::string body = request.ToJson().dump();
  std::string reply;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // curl keeps only the pointer, so body has to live until the transfer ends, as does the header
  // list.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs_);
  // The default limit of 10000 ms leaves 3000 ms for connecting; a limit of 2000 ms leaves 2000
  // for both.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs_, 3000L));
  // Keeps curl from using signals for its time limits, which would disturb other threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  if (code != CURLE_OK) {
    // A timeout also counts as unreachable, so "not connected" does not prove that the server left
    // the request undone.
    const bool unreachable =
        code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_OPERATION_TIMEDOUT;
    return server::Answer::Fail(unreachable ? "not connected" : "failed", curl_easy_strerror(code));
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  server::Json j = server::Json::parse(reply, nullptr, false);
  // Text that does not parse gives a discarded value, not an exception, and fails is_object. The
  // HTTP status decides nothing: an object with "ok" is taken as the answer whatever the status.
  if (!j.is_object() || !j.contains("ok")) {
    return server::Answer::Fail("failed", "the server answered " + std::to_string(status) + " without an answer");
  }
  return server::Answer::FromJson(j);
}

std::string BackendHttp::ConfiguredUrl() {
  if (const char* env = std::getenv("MORVI_BACKEND_URL"); env && *env) return env;
  if (auto text = Resources::LoadText("Config/Backend")) {
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object() && j.contains("backend_url") && j["backend_url"].is_string()) {
      return j["backend_url"].get<std::string>();
    }
    // Reached for malformed JSON and a missing key too; a resource that does not load gives no
    // warning.
    Log::Warn("Config/Backend: \"backend_url\" is not a text; the embedded backend is used");
  }
  return "";
}

}  // namespace engine::services
