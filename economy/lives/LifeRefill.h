#pragma once
// The price of refilling the lives both life popups ask: 10 coins for each life missing out of
// five (0 or less once five or more are there), and the purchase itself: the coins are spent
// first, and only a spend that went through refills the lives.
#include <functional>
#include <string>

class LifeRefill {
 public:
  static constexpr int kCoinsPerLife = 10;
  static constexpr int kLives = 5;
  static int Price(int lifeCount) { return (kLives - lifeCount) * kCoinsPerLife; }
  // Spends `price` coins (action and location for the reports, `showFx` for the coin flight),
  // then refills. False, with nothing changed, when the coins are short or the spend failed.
  static bool Buy(int price, const std::string& action, const std::string& location, bool showFx);
};
