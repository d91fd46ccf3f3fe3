#pragma once
// What comes from outside the game (a store purchase, an ad's reward, later gift codes and prizes)
// is the player's only once it is in the preference store: a grant that is credited and then lost
// with a full disk or a read-only data folder is a grant lost for good. These say whether the
// grant is stored and tell the player in words when it is not (a message popup over the scene,
// and an error line, which `morvi-sim run` prints).
#include <string>

namespace OutsideGrant {

// The message keys the player reads.
inline constexpr const char* kPurchaseKept = "Message/Purchase_Kept";
inline constexpr const char* kPurchaseNotStarted = "Message/Purchase_No_Save";
inline constexpr const char* kRewardNotSaved = "Message/Reward_Not_Saved";

// Saves now; true once everything written so far, the grant with it, is in the file. Otherwise
// logs `what` with the reason and opens the message `messageKey`.
bool Secure(const std::string& what, const std::string& messageKey);
// Opens the message popup with the text of `messageKey` over the current scene (nothing without
// one) and logs `logLine` as an error.
void Tell(const std::string& messageKey, const std::string& logLine);
// Why the store cannot be written now, in words for the log.
std::string Reason();

}  // namespace OutsideGrant
