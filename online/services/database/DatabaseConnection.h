#pragma once
// The connection every realtime-database manager opens: its address (a setting), the root
// reference kept after initialisation, and IsInit. A manager's Init (from OnFirebaseReady) opens
// it once; until then the manager's reference is empty, and a request made with an empty
// reference answers "not connected" (false) instead of never calling back.
#include <string>

#include "engine/services/RealtimeDatabase.h"

// The root of the default database, as the five operations of FirebaseDataUtils take it: empty
// until a connection opened it. It reaches the client in use when a request is made.
struct DatabaseReference {
  bool connected = false;
  explicit operator bool() const { return connected; }
  engine::services::RealtimeDatabase* operator->() const { return &engine::services::RealtimeDatabase::Instance(); }
};

class DatabaseConnection {
 public:
  virtual ~DatabaseConnection() = default;

  std::string databaseURL;
  DatabaseReference m_databaseReference;
  bool IsInit = false;

  // Sets the address on the client and keeps its root reference.
  virtual void InitializeFirebase(const std::string& url) {
    engine::services::RealtimeDatabase::Instance().Connect(url);
    m_databaseReference = {true};
  }
  // Closed again, as at the start of a run.
  void CloseConnection() {
    IsInit = false;
    m_databaseReference = {};
  }
  // The connection start of the managers' Init: true when it opened now.
  bool OpenConnection() {
    if (IsInit) return false;
    InitializeFirebase(databaseURL);
    IsInit = true;
    return true;
  }
};
