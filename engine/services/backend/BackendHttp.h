#pragma once
// One HTTP connection to `morvi-server` (libcurl): a backend or social request posted as JSON,
// its answer read back. A call blocks until the answer or the time limit; a server that does not
// answer, or answers with no answer of its own, gives a failed answer ("not connected",
// "failed"), never an exception. One object serves one thread at a time.
#include <string>

#include "server/core/Messages.h"

namespace engine::services {

class BackendHttp {
 public:
  // `baseUrl` like "http://127.0.0.1:8480" (a trailing "/" is dropped).
  explicit BackendHttp(std::string baseUrl, long timeoutMs = 10000);
  ~BackendHttp();
  BackendHttp(const BackendHttp&) = delete;
  BackendHttp& operator=(const BackendHttp&) = delete;

  // `path` "/v1/backend" or "/v1/social".
  server::Answer Post(const std::string& path, const server::Request& request);

  // The server's address: $MORVI_BACKEND_URL, else the setting "backend_url" of the resource
  // "Config/Backend"; empty when neither names one (the embedded backend is used then).
  static std::string ConfiguredUrl();

 private:
  std::string base_;
  long timeoutMs_;
  void* curl_ = nullptr;
};

}  // namespace engine::services
