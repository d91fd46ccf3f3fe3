#pragma once
// Fetching a picture from an outside address (an avatar, a country flag). Only addresses of the
// allowed hosts are fetched (https, the host exactly, no user or port, a plain path), at most
// kMaxBytes; a picture is taken only when it is a PNG of at most kMaxSide pixels a side, decoded
// into a live texture that sprites draw by name. Anything else fails, and the caller keeps its
// default picture. Answers come through the service pump, never inside the call.
//
// The local stand-in serves the files of a folder of its own ("pictures" beside the backend's
// files): the address https://HOST/PATH is the file pictures/HOST/PATH. Its fault table (call
// "Fetch"): fail, cancel, delay N, never; with the network off every fetch fails.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/pump/FaultTable.h"
#include "engine/services/pump/ServiceTask.h"

namespace engine::services {

class PictureFetch {
 public:
  using Task = ServiceTask<std::string>;  // the picture's bytes
  static constexpr size_t kMaxBytes = 512 * 1024;
  static constexpr int kMaxSide = 1024;

  virtual ~PictureFetch() = default;
  // Fetches the address's bytes (refused addresses are the caller's to check first).
  virtual std::shared_ptr<Task> Fetch(const std::string& url) = 0;
  virtual FaultTable* faults() { return nullptr; }

  static PictureFetch& Get();
  static void Install(std::unique_ptr<PictureFetch> service);

  // Whether `url` may be fetched: https://HOST/PATH with HOST one of `hosts`.
  static bool Allowed(const std::string& url, const std::vector<std::string>& hosts);
  // Decodes a PNG within the limits into rows of RGBA from the top; false for anything else.
  static bool DecodePng(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba);
};

class LocalPictureFetch : public PictureFetch {
 public:
  std::shared_ptr<Task> Fetch(const std::string& url) override;
  FaultTable* faults() override { return &faults_; }
  // The folder the addresses map into (the default one unless set).
  void SetFolder(const std::string& folder) { folder_ = folder; }
  static std::string DefaultFolder();

 private:
  std::string folder_;
  FaultTable faults_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~LocalPictureFetch() override { *alive_ = false; }
};

}  // namespace engine::services
