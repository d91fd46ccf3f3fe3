#pragma once
// The pages of the game's story shown after some won levels: which level shows which picture. The
// picture's name (the last part of its sprite path, "StoryPic/3") is the number of the page's
// story text. Read once with the game data from "StoryPicData/StoryPicData":
//
//   { "storyPics": [ { "level": 10, "spritePic": "StoryPic/1" }, ... ] }
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct StoryPic {
  int level = 0;          // the level after which the page shows
  std::string spritePic;  // the picture's sprite
};

class StoryPicdata {
 public:
  std::vector<StoryPic> storyPics;

  bool HasStory(int level) const;
  // The picture of the first entry of the level (callers ask HasStory first); "" when none.
  std::string GetStoryPic(int level) const;
  // The story number of the first entry of the level; 1 when there is none or its picture's name
  // is not a number.
  int GetStoryId(int level) const;
  // The number a picture is named, when its name (after the last "/") is a whole number.
  static std::optional<int> PictureNumber(const std::string& spritePic);

  // None, with the reason in `error`, for a table that is not of this form.
  static std::optional<StoryPicdata> FromJson(const nlohmann::ordered_json& json, std::string& error);
};
