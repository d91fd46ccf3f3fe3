#pragma once
// The result of a login as the game keeps it: the login type and the backend player id of the
// account logged in. The game manager holds both and installs itself as the host; without one (a
// test of this layer alone) a plain holder keeps them. The host also hears when the friend list
// was rebuilt and when the avatar is to be loaded again.
#include <string>

#include "kit/values/EnumText.h"

enum class TypeLogin { None = 0, Custom = 1, Facebook = 2, NoInternet = 3 };

template <>
struct engine::EnumNames<TypeLogin> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, TypeLogin> names[] = {{"None", TypeLogin::None},
                                                                     {"Custom", TypeLogin::Custom},
                                                                     {"Facebook", TypeLogin::Facebook},
                                                                     {"NoInternet", TypeLogin::NoInternet}};
};

class LoginHost {
 public:
  virtual ~LoginHost() = default;
  virtual TypeLogin LoginType() const = 0;
  virtual void SetLoginType(TypeLogin type) = 0;
  virtual std::string BackendPlayerId() const = 0;
  virtual void SetBackendPlayerId(const std::string& id) = 0;
  // The friend list was rebuilt (the game manager's OnListFriendLoaded).
  virtual void FriendListLoaded() {}
  // The player's picture address changed (the game manager's OnReloadAvatar).
  virtual void ReloadAvatar() {}

  // The installed host, else the plain holder.
  static LoginHost& Get();
  static inline LoginHost* current = nullptr;
};
