#pragma once
// The platform's share sheet: hands a file (and a message) to another application the player
// picks. The client in use is the local stand-in unless one is installed.
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

class ShareSheet {
 public:
  struct Item {
    std::string message;
    std::string file;  // full path
    std::string link;
    std::string subject;
    std::string mimeType;
    bool chooser = true;
    std::string chooserTitle;
  };

  virtual ~ShareSheet() = default;
  virtual void Open(const Item& item) = 0;

  static ShareSheet& Get();
  static void Install(std::unique_ptr<ShareSheet> service);
};

// The local stand-in: there is no other application to hand to; it records what it was handed,
// in order, and logs it.
class LocalShareSheet : public ShareSheet {
 public:
  void Open(const Item& item) override;
  const std::vector<Item>& Handed() const { return handed_; }

 private:
  std::vector<Item> handed_;
};

}  // namespace engine::services
