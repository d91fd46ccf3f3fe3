/*
 * Sends one backend request as a JSON POST over a kept-alive connection and turns whatever comes
 * back, or the lack of it, into an Answer.
 */
#include "server/http/BackendHttpClient.h"

#include <httplib.h>

namespace server {

BackendHttpClient::BackendHttpClient(const std::string& url, int timeoutSeconds)
    : client_(std::make_unique<httplib::Client>(url)) {
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
  client_->set_connection_timeout(timeoutSeconds, 0);
  client_->set_read_timeout(timeoutSeconds, 0);
  client_->set_write_timeout(timeoutSeconds, 0);
}

BackendHttpClient::~BackendHttpClient() = default;

Answer BackendHttpClient::Post(const std::string& path, const Request& r) {
  auto res = client_->Post(path.c_str(), r.ToJson().dump(), "application/json");
  if (!res) return Answer::Fail("not connected", httplib::to_string(res.error()));
  // Malformed JSON gives a discarded value, not an exception. The HTTP status is ignored once "ok"
  // is present, so the error in a 503 reply reaches the caller.
  Json j = Json::parse(res->body, nullptr, false);
  if (!j.is_object() || !j.contains("ok")) {
    return Answer::Fail("failed", "the server answered " + std::to_string(res->status) + " without an answer");
  }
  return Answer::FromJson(j);
}

}  // namespace server
