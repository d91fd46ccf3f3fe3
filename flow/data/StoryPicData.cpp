/*
 * Answers which story page belongs to a level, from a list read once by FromJson. The lookups walk
 * the list from the front and stop at the first match, so for a level listed twice the picture and
 * the story number come from the same entry.
 */
#include "flow/data/StoryPicData.h"

#include <charconv>

bool StoryPicdata::HasStory(int level) const {
  for (const StoryPic& p : storyPics)
    if (p.level == level) return true;
  return false;
}

std::string StoryPicdata::GetStoryPic(int level) const {
  for (const StoryPic& p : storyPics)
    if (p.level == level) return p.spritePic;
  return "";
}

std::optional<int> StoryPicdata::PictureNumber(const std::string& spritePic) {
  const size_t slash = spritePic.rfind('/');
  const std::string name = slash == std::string::npos ? spritePic : spritePic.substr(slash + 1);
  int n = 0;
  const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must be consumed: "StoryPic/3" gives 3, while "StoryPic/3b" stops at the b and
  // gives none, as does a path ending in "/".
  if (name.empty() || ec != std::errc() || ptr != name.data() + name.size()) return std::nullopt;
  return n;
}

int StoryPicdata::GetStoryId(int level) const {
  for (const StoryPic& p : storyPics)
    if (p.level == level) return PictureNumber(p.spritePic).value_or(1);
  return 1;
}

std::optional<StoryPicdata> StoryPicdata::FromJson(const nlohmann::ordered_json& json, std::string& error) {
  const auto list = json.is_object() ? json.find("storyPics") : json.end();
  if (!json.is_object() || list == json.end() || !list->is_array()) {
    error = "no \"storyPics\" list";
    return std::nullopt;
  }
  StoryPicdata data;
  // One bad entry refuses the whole list, with that entry printed in the reason; an empty list is
  // valid.
  for (const auto& entry : *list) {
    const auto level = entry.is_object() ? entry.find("level") : entry.end();
    const auto pic = entry.is_object() ? entry.find("spritePic") : entry.end();
    if (!entry.is_object() || level == entry.end() || !level->is_number_integer() || pic == entry.end() ||
        !pic->is_string()) {
      error = "an entry without an integer \"level\" and a text \"spritePic\": " + entry.dump();
      return std::nullopt;
    }
    data.storyPics.push_back({level->get<int>(), pic->get<std::string>()});
  }
  return data;
}
