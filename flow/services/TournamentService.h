#pragma once
// What the end-of-level popups tell the tournaments: a level won with its stars. The online
// layer installs the tournaments here at boot; until it does nothing is counted.
class TournamentService {
 public:
  virtual ~TournamentService() = default;
  virtual void OnLevelWon(int /*level*/, int /*stars*/) {}

  // The service in use: the one installed, else the stand-in that counts nothing.
  static TournamentService& Get() {
    static TournamentService none;
    return current_ ? *current_ : none;
  }
  static void Use(TournamentService* service) { current_ = service; }

 private:
  static inline TournamentService* current_ = nullptr;
};
