#pragma once
// A connection to morvi-server (cpp-httplib, kept alive between requests) for the programs that
// are no game: the operator tool, the load and fault programs, the tests. Blocking; one object
// serves one thread at a time. A request that gets no answer of the server's fails with
// "not connected" (or "failed" for a reply that is no answer), never with an exception.
#include <memory>
#include <string>

#include "server/core/Messages.h"

namespace httplib {
class Client;
}

namespace server {

class BackendHttpClient {
 public:
  // `url` like "http://127.0.0.1:8480".
  explicit BackendHttpClient(const std::string& url, int timeoutSeconds = 10);
  ~BackendHttpClient();
  BackendHttpClient(const BackendHttpClient&) = delete;
  BackendHttpClient& operator=(const BackendHttpClient&) = delete;

  // `path` "/v1/backend" or "/v1/social".
  Answer Post(const std::string& path, const Request& request);

 private:
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace server
