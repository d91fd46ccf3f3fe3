/*
 * Turns the game's events into a name and a list of text parameters and hands them to the
 * analytics service. The event methods only build their list and pass it to Send, which holds the
 * check for an initialised service and the catch for exceptions. The one user property repeats
 * that guard itself, because it is not an event. The manager keeps no state of its own, so its
 * methods can be called in any order.
 */
#include "flow/services/FirebaseAnalyticsManager.h"

#include <exception>

#include "engine/Log.h"
#include "engine/services/Analytics.h"

using engine::services::Analytics;
using engine::services::AnalyticsParams;

namespace {

// Analytics::Get() is called inside the try, so an exception from fetching the service is caught
// like one from logging. Only exceptions derived from std::exception are caught.
void Send(const std::string& name, const AnalyticsParams& params) {
  try {
    Analytics& a = Analytics::Get();
    // Checked on each call and nothing is queued: an event that comes too early is dropped without
    // a log line, and later ones go out once the service is up.
    if (a.IsInitialized()) a.LogEvent(name, params);
  } catch (const std::exception& e) {
    engine::Log::Warn("analytics {}: {}", name, e.what());
  }
}

}  // namespace

FirebaseAnalyticsManager& FirebaseAnalyticsManager::instance() {
  static FirebaseAnalyticsManager manager;
  return manager;
}

void FirebaseAnalyticsManager::buttonPress(const std::string& prvLocation, const std::string& location,
                                           const std::string& btnID, const std::string& gameMode,
                                           const std::string& level) {
  Send("buttonPress", {{"prvLocation", prvLocation},
                       {"location", location},
                       {"btnID", btnID},
                       {"gameMode", gameMode},
                       {"level", level}});
}

void FirebaseAnalyticsManager::menuShowUp(const std::string& prvLocation, const std::string& location) {
  Send("menuShowUp", {{"prvLocation", prvLocation}, {"location", location}});
}

// The status comes before the button id here, while buttonPress takes the id third. All arguments
// are strings, so the compiler does not notice a swap.
void FirebaseAnalyticsManager::btnShowUp(const std::string& prvLocation, const std::string& location,
                                         const std::string& btnStatus, const std::string& btnID) {
  Send("btnShowUp", {{"prvLocation", prvLocation}, {"location", location}, {"btnStatus", btnStatus}, {"btnID", btnID}});
}

void FirebaseAnalyticsManager::videoAds(const std::string& adsType, const std::string& location,
                                        const std::string& adsStatus, const std::string& gameMode,
                                        const std::string& level) {
  Send("videoAds", {{"adsType", adsType},
                    {"location", location},
                    {"adsStatus", adsStatus},
                    {"gameMode", gameMode},
                    {"level", level}});
}

// The value alone picks the event: 50 is sent as earned with value "50" and ignores buyItem, while
// -20 is sent as spent with value "-20", its sign kept. A value of 0 also counts as spent.
void FirebaseAnalyticsManager::moneyChange(const std::string& action, const std::string& currency, int value,
                                           const std::string& location, ItemID buyItem, const std::string& gameMode,
                                           const std::string& level) {
  AnalyticsParams common{{"virtual_currency_name", currency},
                         {"value", std::to_string(value)},
                         {"location", location},
                         {"gameMode", gameMode},
                         {"level", level}};
  if (value >= 1) {
    common.insert(common.begin(), {"action", action});
    Send("earn_virtual_currency", common);
    return;
  }
  // The item name goes in front and the action second, so the list reads item_name, action,
  // virtual_currency_name and so on. begin() is taken again for the second insert, since the first
  // may have moved the elements.
  common.insert(common.begin(), {"item_name", ToString(buyItem)});
  common.insert(common.begin() + 1, {"action", action});
  Send("spend_virtual_currency", common);
}

// The quantity arrives as text and is sent unchanged, unlike the number in moneyChange, which is
// converted there.
void FirebaseAnalyticsManager::itemsChange(const std::string& action, const std::string& itemsType,
                                           const std::string& itemsID, const std::string& quantity,
                                           const std::string& location, const std::string& gameMode,
                                           const std::string& level) {
  Send("itemsChange", {{"action", action},
                       {"itemsType", itemsType},
                       {"itemsID", itemsID},
                       {"quantity", quantity},
                       {"location", location},
                       {"gameMode", gameMode},
                       {"level", level}});
}

void FirebaseAnalyticsManager::LogEvent(const std::string& name) { Send(name, {}); }

// Without an id the parameter is left out altogether; an id that is present but empty is still
// sent.
void FirebaseAnalyticsManager::tutorial_begin(const std::optional<std::string>& tutorialID) {
  Send("tutorial_begin", tutorialID ? AnalyticsParams{{"tutorial_id", *tutorialID}} : AnalyticsParams{});
}

void FirebaseAnalyticsManager::tutorial_complete(const std::optional<std::string>& tutorialID) {
  Send("tutorial_complete", tutorialID ? AnalyticsParams{{"tutorial_id", *tutorialID}} : AnalyticsParams{});
}

// ---- purchases ----
void FirebaseAnalyticsManager::iapPurchased(const std::string& item_id, const std::string& item_name,
                                            const std::string& item_category) {
  Send("iapPurchased", {{"item_id", item_id}, {"item_name", item_name}, {"item_category", item_category}});
}

// Sends `total` as it is, so the caller passes the full count and not an increment.
void FirebaseAnalyticsManager::Props_totalIAPPurchased(int total) {
  try {
    auto& a = engine::services::Analytics::Get();
    if (a.IsInitialized()) a.SetUserProperty("totalIAPPurchased", std::to_string(total));
  } catch (const std::exception& e) {
    engine::Log::Warn("analytics totalIAPPurchased: {}", e.what());
  }
}
// ---- end purchases ----
