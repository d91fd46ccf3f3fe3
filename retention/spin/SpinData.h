#pragma once
// The lucky spin's wheel data ("Spin/SpinData"): prize tables of up to six entries, one per
// sector (an item, its amount and a weight), the seconds the wheel turns and the full turns before
// it stops, and which table is in use. Each prize is an `Item` (flow/data/ItemData.h).
#include <optional>
#include <string>
#include <vector>

#include "flow/data/ItemData.h"
#include "kit/values/ItemID.h"

class SpinData {
 public:
  static constexpr const char* kPath = "Spin/SpinData";
  static constexpr int kSectors = 6;

  struct SpinItem {
    Item item;
    float rate = 0;  // weight of the draw
  };
  struct SpinItemArray {
    std::vector<SpinItem> spinItems;
  };

  std::vector<SpinItemArray> spinItemArrays;
  float spinTime = 5;
  int rounds = 5;
  int spinDay = 0;      // day of the month of the last spin
  int spinArrayId = 0;  // the table in use
  int itemId = 0;       // the sector drawn by the last spin

  float SpinTime() const { return spinTime; }
  int Rounds() const { return rounds; }

  // The prize of sector i: 10 coins past the table's entries; an item the player may not have
  // yet is paid as its price in coins.
  Item GetItem(int i) const;
  // Draws `itemId` by weight from the table in use; a weight of 0 is never drawn; when every
  // weight is 0 sector 0 wins. `dayOfMonth` is today's.
  int RandomItemId(int dayOfMonth);
  // The table in use; the first (with a log line) when `spinArrayId` names none; null when
  // there is no table at all.
  const SpinItemArray* Table() const;

  // Reads the wheel data's JSON text; an error text when it does not parse or holds no table.
  static std::optional<SpinData> FromJson(const std::string& text, std::string& error);
  // The shipped wheel data, read once per run; a built-in wheel of 10 coins when it cannot be read
  // (with a log line).
  static SpinData& Shared();
  // Forgets the wheel data read (a new run in the tests).
  static void Drop();

 private:
  mutable int warnedId_ = -2147483647 - 1;  // the missing table last logged, once per index
};
