#pragma once
// Where the local backend and the social network's stand-in keep their files: the folder
// $MORVI_BACKEND_DIR names, else the data folder. Two runs with data folders of their own share
// one backend (two players on one machine) when both name the same backend folder.
#include <string>

namespace engine::services {

struct BackendFiles {
  static std::string Folder();
  static std::string BackendFile();  // "backend.db"
  static std::string SocialFile();   // "social.db"
};

}  // namespace engine::services
