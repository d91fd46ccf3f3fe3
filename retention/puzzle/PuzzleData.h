#pragma once
// The puzzle collection's read-only data ("PuzzleData/PuzzleData"): the knob picture of the
// cutter, the grid (pieces across and down), the pictures in the order they start, each with its
// start and end level, and the reward sets. Read once at start-up; pictures are read from their
// PNG resources when first asked for and kept.
//
//   {"_subTexture": "PuzzleData/knob", "_pixelsPerUnit": 100, "_cols": 4, "_rows": 3,
//    "_targets": [{"starLevel": 14, "endLevel": 28, "texture": "PuzzleData/picture_0"}, ...],
//    "_items3": [{"item1": {"id": 0, "value": 300}, "item2": {...}, "item3": {...}}, ...]}
//
// A grid outside 2..35 is clamped, a picture whose span is shorter than its pieces need is
// reported (the collection still lets every piece be won), data with no picture or no reward set
// is refused.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/pixels/Picture.h"
#include "flow/data/ItemData.h"
#include "kit/profile/CollectPuzzleProfile.h"

class PuzzleData : public PuzzleSchedule {
 public:
  static constexpr const char* kPath = "PuzzleData/PuzzleData";

  struct TargetPuzzle {
    int starLevel = 0;
    int endLevel = 0;
    std::string texture;  // resource path of the picture
  };

  std::string _subTexture;
  int _pixelsPerUnit = 100;
  int _cols = 4, _rows = 3;
  std::vector<TargetPuzzle> _targets;
  std::vector<Item3> _items3;

  // Nothing, with the reason in `error`, for data that cannot serve.
  static std::optional<PuzzleData> FromJson(const nlohmann::ordered_json& j, std::string& error);

  // The data in use (none until loaded); Load reads the asset and installs it as the
  // collection's schedule; Use installs data of a caller's own (tests).
  static PuzzleData* Loaded();
  static bool Load();
  static void Use(std::optional<PuzzleData> data);

  int Cols() const { return _cols; }
  int Rows() const { return _rows; }
  int Size() const override { return _cols * _rows; }
  int PixelsPerUnit() const { return _pixelsPerUnit; }
  int LevelCount() const override { return int(_targets.size()); }
  int StartLevel(int id) const override { return Target(id).starLevel; }
  int EndLevel(int id) const override { return Target(id).endLevel; }
  int RewardSetCount() const override { return int(_items3.size()); }
  // The knob picture and picture `id` (outside the list: picture 0); an empty picture, logged once,
  // when it does not read.
  const engine::Picture& SubTexture() const;
  const engine::Picture& TargetTexture(int id) const;
  // The reward set of the running picture (the first while none was drawn).
  Item3 RewarItem() const;
  int RandomItemId(int oldId) const { return CollectPuzzleProfile::RandomItemId(oldId, RewardSetCount()); }

 private:
  const TargetPuzzle& Target(int id) const;
  const engine::Picture& Picture(const std::string& path) const;
  mutable std::map<std::string, std::shared_ptr<engine::Picture>> pictures_;
};
