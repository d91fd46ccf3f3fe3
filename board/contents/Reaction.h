#pragma once
// Reactions: the board's answer to the player's moves. Each kind of reactive content comes with
// one Reaction class; the level rule keeps one instance of every kind for the session and runs
// the suitable ones one at a time, in priority order, in its Reaction mode. Objects that want a
// turn after every move without being a reaction register an IReactionProvider with the session.
//
// A reaction's routine may yield waits and ReactionResult values; the last result it yields
// counts, and a routine that yields none counts as Complete.
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "kit/values/EnumText.h"

// Which turns a reaction takes (flags).
enum class ReactionType : int {
  Move = 1,   // once for every move spent
  Match = 2,  // after every tap
};

inline ReactionType operator|(ReactionType a, ReactionType b) {
  return static_cast<ReactionType>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool SharesBit(ReactionType a, ReactionType b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }

// How a reaction ends: let the board fall, fall and run again, or go on with the next reaction.
enum class ReactionResult : int { Gravity = 0, GravityAndRepeate = 1, Complete = 2 };

template <>
struct engine::EnumNames<ReactionType> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, ReactionType> names[] = {{"Move", ReactionType::Move},
                                                                        {"Match", ReactionType::Match}};
};

template <>
struct engine::EnumNames<ReactionResult> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, ReactionResult> names[] = {
      {"Gravity", ReactionResult::Gravity},
      {"GravityAndRepeate", ReactionResult::GravityAndRepeate},
      {"Complete", ReactionResult::Complete}};
};

class Reaction {
 public:
  virtual ~Reaction() = default;

  // Smaller runs first.
  virtual int GetPriority() = 0;
  // The reaction's work, stepped once per frame by the rule.
  virtual engine::Routine React() = 0;
  virtual ReactionType GetReactionType() = 0;
  // Whether the reaction takes part now; content reactions answer whether their content is on the
  // board.
  virtual bool IsSuitable() { return true; }
  // Clears per-move state.
  virtual void Reset() {}

  // Makes the reaction kind known to every later session. A kind registered again under the same
  // name replaces the earlier one.
  static void Register(const std::string& name, std::function<std::unique_ptr<Reaction>()> make);
  template <class T>
  static void Register(const std::string& name) {
    Register(name, [] { return std::unique_ptr<Reaction>(new T()); });
  }
  static void Unregister(const std::string& name);
  static std::vector<std::string> RegisteredNames();

  // A fresh instance of every registered kind, sorted by priority. Kinds of equal priority keep
  // the game's fixed order of kinds (see Reaction.cpp); kinds outside it follow them in the order
  // they were registered.
  static std::vector<std::shared_ptr<Reaction>> GetReactions();
};

// Something that is not a reaction but wants a turn in every move's reactions.
class IReactionProvider {
 public:
  virtual ~IReactionProvider() = default;
  // Makes a fresh routine for one turn.
  virtual std::function<engine::Routine()> GetReactorLogic() = 0;
  virtual void Serialize(pugi::xml_node xml) = 0;
  virtual void Deserizalie(pugi::xml_node xml) = 0;

  // The provider's class name, the element name of its record in the saved session.
  static std::string TypeName(const IReactionProvider& provider);
};
