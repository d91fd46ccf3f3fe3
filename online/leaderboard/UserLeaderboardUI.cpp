/*
 * Fills one row view either from a shared board entry (`OnShow2`) or from the local player's
 * profile (`OnShowMyRank`). Texts and ready sprites are written at once, while the avatar and flag
 * may arrive later through coroutines on this component. List cells are reused, so `OnShow2` first
 * detaches from the previous entry, and a late level or avatar answer is matched against the
 * current entry's ID. Both paths store the player id in the game object's name, which
 * `OnChangeAvatar` later uses to find the player's own rows.
 */
#include "online/leaderboard/UserLeaderboardUI.h"

#include <algorithm>

#include "engine/render/LiveTexture.h"
#include "engine/services/social/SocialNetwork.h"
#include "flow/manager/GameManager.h"
#include "flow/services/LoginFBButtonFlow.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/leaderboard/LeaderboardManager.h"
#include "online/services/leaderboard/PictureLoad.h"

namespace Morvi::Leaderboard {

namespace {
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  // Text made only of blanks has no first character to keep; the empty result is what makes
  // `ShortName` fall back to the id.
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Characters, not bytes: a name is cut at a character's start.
size_t Characters(const std::string& s) {
  // In UTF-8 the bytes after a character's first one have the form 10xxxxxx, so leaving those out
  // counts characters: a two-byte "é" adds one.
  return size_t(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string FirstCharacters(const std::string& s, size_t n) {
  size_t seen = 0;
  // `seen` grows only at a character's first byte, so with n = 10 the cut falls just before the
  // first byte of the eleventh character. Text with n characters or fewer runs through the loop
  // and is returned whole.
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == n) return s.substr(0, i);
  return s;
}

std::string LevelText(const std::string& value) {
  GameManager* gm = GameManager::instance();
  return gm ? gm->GetTextLocalization("Level", value) : "Level " + value;
}

std::string PictureByRank(const std::vector<std::string>& pictures, int position) {
  if (pictures.empty()) return {};
  // With three pictures, positions 0, 1 and 2 get their own and position 7 gets the last one. A
  // negative position would get the first.
  return pictures[size_t(std::clamp(position, 0, int(pictures.size()) - 1))];
}
}  // namespace

std::string UserLeaderboardUI::ShortName(const std::string& name, const std::string& id, bool trim) {
  std::string text = trim ? Trim(name) : name;
  // The id passes through the same length limit as a name.
  if (text.empty()) text = id;
  if (Characters(text) <= kNameLimit) return text;
  // "Moonlight Rider" has 15 characters, so it is cut to "Moonlight " and, once the trailing blank
  // is dropped, shown as "Moonlight...".
  std::string cut = FirstCharacters(text, 10);
  while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\t')) cut.pop_back();
  return cut + "...";
}

void UserLeaderboardUI::Start() {
  BaseLocalization::Start();
  // The flag keeps a second `Start` from adding the handlers again, which would run each press
  // twice.
  if (!wired_) {
    wired_ = true;
    // The handlers hold a `Ref` and test it, because the button or the manager may call them after
    // this row is gone.
    engine::Ref<UserLeaderboardUI> self(this);
    if (buttonInvite.IsPresent())
      buttonInvite->onClick.AddListener([self] {
        if (self.IsPresent()) self->Invitefriend();
      });
    if (buttonLogin.IsPresent())
      buttonLogin->onClick.AddListener([self] {
        if (self.IsPresent()) self->LoginFB();
      });
    if (GameManager* gm = GameManager::instance())
      avatarListener_ = gm->OnAvatarChanged.Add(this, [self] {
        if (self.IsPresent()) self->OnChangeAvatar();
      });
  }
}

void UserLeaderboardUI::OnDisable() {
  // An index of -1 means nothing is registered, so a repeated disable removes nothing twice.
  if (GameManager* gm = GameManager::instance(); gm && avatarListener_ >= 0)
    gm->OnAvatarChanged.Remove(avatarListener_);
  avatarListener_ = -1;
  // Picture loads still running for this row end here too.
  StopAllCoroutines();
}

void UserLeaderboardUI::OnShow2(std::shared_ptr<UserLeaderboard> row) {
  // This must run before `user` is replaced: the listener index belongs to the old entry's event
  // and means nothing on the new one.
  RemoveEvent();
  user = std::move(row);
  if (!user) return;
  gameObject()->name = user->ID;
  if (anim.IsPresent()) anim->gameObject()->SetActive(true);
  SetActiveAllObjectNormal(true);
  ShowStateObject(EState::User);
  if (TxtUsername.IsPresent()) TxtUsername->text = ShortName(user->name, user->ID);
  // -1 marks an entry without a rank. `PictureByRank` would clamp it to 0 and give it the first
  // place's medal.
  if (user->position != -1) {
    engine::Ref<UserLeaderboardUI> self(this);
    successListener_ = user->success.Add(this, [self](const std::string& id) {
      if (self.IsPresent()) self->ShowLevel(id);
    });
    if (imgBackground.IsPresent() && !background.empty())
      imgBackground->sprite = PictureByRank(background, user->position);
    if (imgMedal.IsPresent() && !Medal.empty()) imgMedal->sprite = PictureByRank(Medal, user->position);
  }
  if (txtPosition.IsPresent()) txtPosition->text = UserLeaderboard::RankText(user->position);
  if (TxtScore.IsPresent()) TxtScore->text = std::to_string(user->score);
  // Until the entry's data has arrived the level reads "1"; `ShowLevel` rewrites it when `success`
  // fires.
  if (TxtLevel.IsPresent()) TxtLevel->text = LevelText(user->Data ? user->Data->LevelMax : "1");
  LoadAvatar();
  LoadFlag(user->urlFlag);
  // Without the empty test, an entry with no ID would count as the player's own whenever the
  // backend id is empty as well.
  const bool mine = !user->ID.empty() && user->ID == LoginHost::Get().BackendPlayerId();
  if (imgBG.IsPresent() && spriteBG.size() > 1) imgBG->sprite = spriteBG[mine ? 1 : 0];
}

void UserLeaderboardUI::HideFlag() {
  if (!imgFlagCountry.IsPresent()) return;
  // The parent is switched, not the image, so everything under the flag's holder appears and
  // disappears together.
  if (engine::Transform* holder = imgFlagCountry->transform()->parent()) holder->gameObject()->SetActive(false);
}

void UserLeaderboardUI::ShowLevel(const std::string& id) {
  // The event passes an id, and only the entry shown now may change the label.
  if (!user || id != user->ID || !TxtLevel.IsPresent()) return;
  TxtLevel->text = LevelText(user->Data ? user->Data->LevelMax : "");
}

void UserLeaderboardUI::RemoveEvent() {
  // Needs `user` to be still the entry the listener was added to.
  if (user && successListener_ >= 0) user->success.Remove(successListener_);
  successListener_ = -1;
}

void UserLeaderboardUI::LoadAvatar() {
  if (!imgAvatar.IsPresent() || !user) return;
  // The default goes in first, so a reused cell does not keep the previous player's picture while
  // a load runs or after it fails.
  imgAvatar->sprite = spriteDefault;
  // The player's own picture takes precedence over the address in the entry.
  if (!user->ID.empty() && user->ID == LoginHost::Get().BackendPlayerId()) {
    imgAvatar->sprite = PictureLoad::OwnAvatar();
    return;
  }
  // An invented opponent names one of the game's own avatar pictures.
  for (const char* own : {"Avatar0", "Avatar1", "Avatar2"})
    if (user->urlAvatar == own) {
      imgAvatar->sprite = own;
      return;
    }
  if (user->urlAvatar.empty()) return;
  const std::string texture = PictureLoad::TextureFor(user->urlAvatar);
  // A picture that is already loaded is shown at once, without a coroutine.
  if (engine::LiveTextures::Find(texture)) {
    imgAvatar->sprite = texture;
    return;
  }
  engine::Ref<UserLeaderboardUI> self(this);
  // The id is copied because `user` may point to another entry when the load ends; the callback
  // compares the two.
  const std::string id = user->ID;
  StartCoroutine(PictureLoad::Load(user->urlAvatar, texture,
                                   [self, id, texture](bool ok) {
                                     // The cell may show another row by now.
                                     if (ok && self.IsPresent() && self->user && self->user->ID == id &&
                                         self->imgAvatar.IsPresent())
                                       self->imgAvatar->sprite = texture;
                                   }),
                 "Avatar");
}

void UserLeaderboardUI::LoadFlag(const std::string& url) {
  // The flag stays hidden until `show` has a picture for it, so an empty address or a failed load
  // leaves no old flag behind.
  HideFlag();
  if (url.empty() || !imgFlagCountry.IsPresent()) return;
  const std::string texture = PictureLoad::TextureFor(url);
  engine::Ref<UserLeaderboardUI> self(this);
  // Shared by both paths: called directly for a loaded texture, or by the load with its result.
  auto show = [self, texture](bool ok) {
    if (!ok || !self.IsPresent() || !self->imgFlagCountry.IsPresent()) return;
    self->imgFlagCountry->sprite = texture;
    if (engine::Transform* holder = self->imgFlagCountry->transform()->parent()) holder->gameObject()->SetActive(true);
  };
  if (engine::LiveTextures::Find(texture)) return show(true);
  StartCoroutine(PictureLoad::Load(url, texture, show), "Flag");
}

void UserLeaderboardUI::OnShowMyRank(const std::string& rank) {
  // Lets `OnChangeAvatar` recognise this row, which has no entry in `user`.
  gameObject()->name = LoginHost::Get().BackendPlayerId();
  UserProfile* profile = ProfileManager::userProfile.get();
  // "You" doubles as a marker: without a profile it passes through unchanged, and is then swapped
  // for the localized word if a manager exists.
  std::string name = ShortName(profile ? profile->NameFacebook() : "You", "", false);
  GameManager* gm = GameManager::instance();
  if (name == "You" && gm) name = gm->GetTextLocalization("You");
  if (TxtUsername.IsPresent()) TxtUsername->text = name;
  CurrentUser* me = CurrentUser::main();
  if (TxtLevel.IsPresent()) TxtLevel->text = LevelText(std::to_string(me ? me->level() : 1));
  if (TxtScore.IsPresent()) TxtScore->text = std::to_string(profile ? profile->StarData() : 0);
  if (txtPosition.IsPresent()) txtPosition->text = rank;
  HideFlag();
  // -1 stands for no country, and the flag then stays hidden.
  if (profile && profile->CountryCode() != -1)
    LoadFlag(UserLeaderboard::FlagUrl(std::to_string(profile->CountryCode()), "shiny"));
  if (imgAvatar.IsPresent()) imgAvatar->sprite = PictureLoad::OwnAvatar();
}

std::string UserLeaderboardUI::PositionText() const { return txtPosition.IsPresent() ? txtPosition->text : ""; }

void UserLeaderboardUI::ShowStateObject(EState state) {
  // The list order must match `EState`: object 0 shows for User, 1 for Login, 2 for Invite, and
  // the others are switched off.
  for (size_t i = 0; i < objState.size(); ++i)
    if (objState[i].IsPresent()) objState[i]->SetActive(int(i) == int(state));
}

void UserLeaderboardUI::SetActiveAllObjectNormal(bool isActive) {
  for (auto& o : allObjectNormal)
    if (o.IsPresent()) o->SetActive(isActive);
}

void UserLeaderboardUI::OnOpen() {
  if (!anim.IsPresent()) return;
  // `OnDisableAnim` may have switched this object off, so it is activated before the animation is
  // played.
  anim->gameObject()->SetActive(true);
  anim->Play("OpenCell");
}

void UserLeaderboardUI::OnClose() {
  if (anim.IsPresent()) anim->Play("CloseCell");
}

void UserLeaderboardUI::OnDisableAnim() {
  if (anim.IsPresent()) anim->gameObject()->SetActive(false);
}

void UserLeaderboardUI::OnChangeAvatar() {
  // Each registered row hears this event, so the name decides whether it shows the player.
  if (imgAvatar.IsPresent() && gameObject()->name == LoginHost::Get().BackendPlayerId())
    imgAvatar->sprite = PictureLoad::OwnAvatar();
}

void UserLeaderboardUI::LoginFB() {
  GameManager* gm = GameManager::instance();
  LoginFBButtonFlow::Run(gm ? gm->baseScene() : nullptr, LoginFBButtonFlow::Button{false, "", true, true});
}

void UserLeaderboardUI::Invitefriend() {
  // The reply handler captures nothing from the row, so it does not matter if the row is gone when
  // the answer comes.
  engine::services::SocialNetwork::Get().AppRequest("message", "Title", "", [](const engine::services::SocialReply& r) {
    if (GameManager* gm = GameManager::instance()) gm->OnInviteFBCallback(r.error, r.raw);
  });
}

}  // namespace Morvi::Leaderboard
