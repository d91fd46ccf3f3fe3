/*
 * Puts randomly picked template chips on the main field and keeps its settings in XML. AddChips
 * does the placing when it is called, while the turn handed out by GetReactorLogic places nothing.
 * Serialize and Deserizalie mirror each other, storing templates by object name and finding them
 * again through Content.
 */
#include "board/slots/ChipsProvider.h"

#include <algorithm>

#include "board/contents/IChip.h"
#include "board/session/FieldAssistant.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/codec/FormatException.h"
#include "kit/content/Content.h"
#include "kit/values/PlayRandom.h"

namespace {
// From the smaller to the larger bound, both included, from the play stream.
int DrawBetween(const IntRange& range) {
  const int lo = std::min(range.min, range.max), hi = std::max(range.min, range.max);
  // The upper bound of Range is exclusive: bounds 5 and 2 become Range(2, 6), which gives 2 to 5.
  return PlayRandom::Range(lo, hi + 1);
}
}  // namespace

ChipsProvider::ChipsProvider(IntRange movesPeriod_, IntRange chipsCount_, std::vector<engine::Ref<IChip>> templates_)
    : movesPeriod(movesPeriod_), chipsCount(chipsCount_), templates(std::move(templates_)) {
  moves = DrawBetween(movesPeriod);
}

engine::Routine ChipsProvider::AddChips(int count) {
  if (count < 0) count = DrawBetween(chipsCount);
  for (int i = 0; i < count; ++i) {
    IChip* chip = Utils::GetRandom(templates).get();
    if (chip && FieldAssistant::HasMain())
      FieldAssistant::main()->Add(chip, static_cast<Slot*>(nullptr), ItemColor::Unknown, false);
    // The wait follows each attempt, including the last one and one that found no chip or field.
    co_await engine::Seconds(0.05);
  }
}

engine::Routine ChipsProvider::Reaction() { co_await engine::NextFrame(); }

std::function<engine::Routine()> ChipsProvider::GetReactorLogic() {
  // The function holds a bare this, so the provider must outlive it.
  return [this] { return Reaction(); };
}

void ChipsProvider::Serialize(pugi::xml_node xml) {
  xml.append_attribute("moves") = moves;
  xml.append_attribute("period") = movesPeriod.ToString().c_str();
  xml.append_attribute("count") = chipsCount.ToString().c_str();
  std::string names;
  for (const auto& t : templates) {
    if (!t) continue;
    if (!names.empty()) names += ",";
    names += t->gameObject()->name;
  }
  xml.append_attribute("templates") = names.c_str();
}

void ChipsProvider::Deserizalie(pugi::xml_node xml) {
  moves = xml.attribute("moves").as_int();
  // A bad period also leaves chipsCount as it was, since its parse is skipped; the templates are
  // still read.
  try {
    movesPeriod = IntRange::Parse(xml.attribute("period").value());
    chipsCount = IntRange::Parse(xml.attribute("count").value());
  } catch (const FormatException& e) {
    engine::Log::Warn("ChipsProvider: {}", e.what());
  }
  templates.clear();
  std::string names = xml.attribute("templates").value();
  size_t start = 0;
  // For "a,b" the first pass takes "a" and moves start to 2; the second finds no comma, takes "b"
  // and stops.
  while (start < names.size()) {
    size_t comma = names.find(',', start);
    const std::string name = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (IChip* chip = Content::GetTemplate<IChip>(name)) templates.emplace_back(chip);
    else engine::Log::Warn("ChipsProvider: no chip template \"{}\"", name);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}
