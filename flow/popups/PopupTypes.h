#pragma once
// The popup classes of the game with the templates they are made from. A popup class registers
// here rather than with the component registry alone (the flow's and the economy's type
// registration do it), so that `morvi-sim validate` finds ahead of time a class whose template
// is not there.
#include <string>
#include <vector>

#include "engine/Templates.h"

class PopupTypes {
 public:
  struct Entry {
    std::string type;  // the component's registered name ("PopupGameWin")
    std::string path;  // its template ("Popups/PopupWin")
  };

  // Registers T as a component of that name and notes its template, T::kTemplate.
  template <class T>
  static void Register(const std::string& type) {
    engine::ComponentRegistry::Register<T>(type);
    Add(type, T::kTemplate);
  }
  // Every popup class registered, in the order of registration (each once).
  static const std::vector<Entry>& All();
  // "popup PopupGameWin: no template Popups/PopupWin" for each class whose template is missing.
  static std::vector<std::string> MissingTemplates();

 private:
  static void Add(const std::string& type, const std::string& path);
};
