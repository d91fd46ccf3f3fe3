/*
 * Shows one row of the send-lives list, either a friend or, when given no data, the invitation.
 * The row keeps a pointer to the friend's shared entry: a press flips the tick there, redraws the
 * row from it and then tells the popup through the callback. `OnShow` rewrites the friend parts on
 * each use, because cells are reused for other rows.
 */
#include "online/sendlife/SendLifeUI.h"

#include "engine/Log.h"
#include "engine/services/social/SocialNetwork.h"
#include "flow/manager/GameManager.h"
#include "kit/audio/AudioAssistant.h"

namespace Morvi {

namespace {
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  // Text of blanks only has nothing to keep.
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The first `n` characters of UTF-8 text.
std::string Head(const std::string& s, size_t n) {
  size_t count = 0, i = 0;
  for (; i < s.size(); ++i) {
    // The loop stops at the first byte of character n + 1, so a character of several bytes is
    // never split.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
  }
  return s.substr(0, i);
}

size_t Characters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

std::string SendLifeUI::ShownName(const std::string& name) {
  if (name.empty()) return "Friend";
  const std::string t = Trim(name);
  if (Characters(t) <= kNameLength) return t;
  // The second trim drops a blank left at the cut, so the dots follow a letter directly.
  return Trim(Head(t, kNameLength)) + "...";
}

void SendLifeUI::Start() {
  // `OnShow` calls this too, so it can run many times for one cell. A second tick handler would
  // flip the tick back within the same press.
  if (wired_) return;
  wired_ = true;
  if (btnTick.IsPresent())
    btnTick->onClick.AddListener([this] {
      // The invitation row has no entry to tick.
      if (!friendData) return;
      AudioAssistant::Shot("UIButton");
      friendData->isTick = !friendData->isTick;
      ResetState();
      if (onResetState_) onResetState_();
    });
  if (btnInvite.IsPresent()) btnInvite->onClick.AddListener([this] { Invitefriend(); });
}

void SendLifeUI::OnShow(FriendData* data, std::function<void()> onResetState) {
  // Makes sure the buttons are wired even if the row is shown before its own start.
  Start();
  friendData = data;
  onResetState_ = std::move(onResetState);
  const bool isFriend = data != nullptr;
  // `obj[0]` holds the friend layout and `obj[1]` the invitation; one is on at a time.
  if (obj.size() > 0 && obj[0].IsPresent()) obj[0]->SetActive(isFriend);
  if (obj.size() > 1 && obj[1].IsPresent()) obj[1]->SetActive(!isFriend);
  if (!isFriend) return;
  ShowUserName(data->DisplayName());
  LoadAvatar(data->AvatarUrl());
  ResetState();
  // Taken from the entry, so a row scrolled back in during a send shows its waiting mark again.
  SetWaiting(data->isWaitToRemove);
  // This also brings the button back on a reused cell where `HideTick` had switched it off.
  if (btnTick.IsPresent()) btnTick->gameObject()->SetActive(!data->isReceivedLife());
}

void SendLifeUI::ShowUserName(const std::string& name) {
  if (TxtUsername.IsPresent()) TxtUsername->text = ShownName(name);
}

void SendLifeUI::LoadAvatar(const std::string& url) {
  // Replaces the picture a reused cell may still carry.
  if (imgAvatar.IsPresent()) imgAvatar->sprite = spriteDefault;
  if (url.empty()) return;
  // The game downloads no pictures: the default stays.
  engine::Log::Info("avatar {} is not downloaded; the default picture shows", url);
}

void SendLifeUI::ResetState() {
  if (!friendData) return;
  if (imgTick.IsPresent()) imgTick->SetActive(friendData->isTick);
  // Both sprites are needed: index 1 for a ticked row, 0 for an unticked one.
  if (imgBackground.IsPresent() && spriteBackground.size() >= 2)
    imgBackground->sprite = spriteBackground[friendData->isTick ? 1 : 0];
}

void SendLifeUI::SetWaiting(bool waiting) {
  if (imgWaitToRemove.IsPresent()) imgWaitToRemove->SetActive(waiting);
}

void SendLifeUI::HideTick() {
  // Lasts until the next `OnShow`, which decides again from the entry.
  if (btnTick.IsPresent()) btnTick->gameObject()->SetActive(false);
}

void SendLifeUI::Invitefriend() {
  AudioAssistant::Shot("UIButton");
  // The reply goes to the manager and uses nothing of the row, which may be gone by then.
  engine::services::SocialNetwork::Get().AppRequest("message", "Title", "",
                                                    [](const engine::services::SocialReply& reply) {
                                                      if (GameManager* gm = GameManager::instance())
                                                        gm->OnInviteFBCallback(reply.error, reply.raw);
                                                    });
}

}  // namespace Morvi
