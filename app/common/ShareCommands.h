#pragma once
// The parser of the screenshot share's script command, a row of the table in ScriptCommands.cpp:
//   share shot          Share::Screenshot, then waits for the share to end (at most 3 s)
//   share text TEXT     Share::ShareScreenshotWithText(TEXT), the same wait
//   share clear         Share::Clear_SavedScreenShots
// The first two print {"shared": what the local share sheet was handed by it (file name,
// message, mimeType), or null when the share ended without handing anything}.
#include <string>
#include <vector>

class ScriptRunner;

class ShareCommands {
 public:
  static bool Share(ScriptRunner& runner, const std::vector<std::string>& args, std::string& error);
};
