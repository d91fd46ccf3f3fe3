#pragma once
// What the flow tells the tournaments: a level won with its stars (the end-of-level popups), a
// backend login by the social account (the scenes). The online layer installs the tournaments
// here at boot; until it does nothing is counted.
class TournamentService {
 public:
  virtual ~TournamentService() = default;
  virtual void OnLevelWon(int /*level*/, int /*stars*/) {}
  virtual void OnSocialLogin() {}

  // The service in use: the one installed, else the stand-in that counts nothing.
  static TournamentService& Get() {
    static TournamentService none;
    return current_ ? *current_ : none;
  }
  static void Use(TournamentService* service) { current_ = service; }

 private:
  static inline TournamentService* current_ = nullptr;
};
