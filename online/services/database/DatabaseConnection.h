#pragma once
// The connection every realtime-database manager opens: its address (a setting), the root
// reference kept after initialisation, and IsInit. A manager's Init (from OnFirebaseReady) opens
// it once; until then the manager's reference is empty, and a request made with an empty
// reference answers "not connected" (false) instead of never calling back.
#include <string>

#include "engine/services/RealtimeDatabase.h"

// The root of the default database, as the five operations of FirebaseDataUtils take it.
struct DatabaseReference {
  engine::services::RealtimeDatabase* client = nullptr;
  explicit operator bool() const { return client != nullptr; }
};

class DatabaseConnection {
 public:
  virtual ~DatabaseConnection() = default;

  std::string databaseURL;
  DatabaseReference m_databaseReference;
  bool IsInit = false;

  // Sets the address on the client and keeps its root reference.
  virtual void InitializeFirebase(const std::string& url) {
    auto& client = engine::services::RealtimeDatabase::Instance();
    client.Connect(url);
    m_databaseReference = {&client};
  }
  // The connection start of the managers' Init: true when it opened now.
  bool OpenConnection() {
    if (IsInit) return false;
    InitializeFirebase(databaseURL);
    IsInit = true;
    return true;
  }
};
