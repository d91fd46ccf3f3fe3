#pragma once
// The player's side of gift codes. A typed code is trimmed and must read ^[01A-Z][A-Z0-9]{10}$
// before anything is asked; a code this device redeemed (the preference "LocalGiftCode", codes
// joined with ",") is refused without a request. Redemption is one backend request that checks
// the expiry, the one use and the player's marker together; when it succeeds the items are
// credited at once: lives go to the inbox's counter "giftcodelives" (one inbox entry a life),
// every other item through the game manager's grant.
//
// Lives on the services object and is started with the other services (`Init`); before that
// every redemption is dropped without an answer.
#include <functional>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "online/giftcode/GiftCodeData.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

class ReceiveGiftCodeManager : public engine::Component {
 public:
  static constexpr const char* kLocalGiftCodes = "LocalGiftCode";

  enum class Outcome {
    Redeemed,         // credited
    NotFound,         // no such code (or a one-use code someone redeemed)
    Expired,          // past its last day; the code stays
    AlreadyReceived,  // this player redeemed the shared code before
    Failed,           // the backend could not be asked or refused for another reason
  };

  bool IsInit = false;
  GiftCodeData giftCodeData;  // the last record redeemed

  // The component on the services object, made when missing.
  static ReceiveGiftCodeManager& Instance();

  void Init() { IsInit = true; }
  // What the services' start-up starts: the `Init` of the component of that moment.
  static FirebaseStartable& Starter();

  // The code to ask for: the typed text without surrounding blanks, when it has the code's form.
  static std::optional<std::string> CheckTypedCode(const std::string& typed);
  bool ExistLocalGiftCode(const std::string& code) const;
  void AddLocalGiftCode(const std::string& code);

  // Redeems and credits; `callback` hears the outcome and the record (on the main thread).
  // Nothing happens while `IsInit` is false.
  void Redeem(const std::string& code, std::function<void(Outcome, const GiftCodeData&)> callback);
  // Whether a redemption is waiting for its answer.
  bool busy() const { return busy_; }

  // Credits the items of a redeemed code: lives to the inbox counter, the rest granted and
  // stored with the action "ReceiveGiftCode" followed by the item's name. False when something
  // could not be stored.
  static bool CreditItems(const ItemData& items);

 private:
  bool busy_ = false;
};
