#pragma once
// Takes a picture of the screen, stores it as a PNG file in the screenshots folder of its own
// ("Screenshots" in the data folder) and hands the file to the platform's share sheet.
//   Screenshot()                     the file "dd-MM-yyyy_HH-mm-ss_screenshot.png" (local time;
//                                    two calls in one second write the same file), shared with
//                                    the fixed texts
//   ShareScreenshotWithText(text)    the file "screenshot.png", an older one deleted first, shared
//                                    with `text` as the message
//   Clear_SavedScreenShots()         deletes the files these two wrote, nothing else
// A capture that ends without its file (no window draws, the write failed, or nothing came
// within kCaptureLimit seconds) ends the share with a log line.
//
// A self-creating persistent singleton, like the leaderboards' manager.
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"

class Share : public engine::Component {
 public:
  static constexpr const char* kObjectName = "Share";
  static constexpr const char* ScreenshotName = "screenshot.png";
  static constexpr const char* kFolder = "Screenshots";
  static constexpr double kCaptureLimit = 2;

  float width = 0, height = 0;

  static Share* instance();
  void Awake() override;
  void OnDestroy() override;

  void Screenshot();
  void ShareScreenshotWithText(const std::string& text);
  void Clear_SavedScreenShots();

  // The screenshots folder (made when missing).
  static std::string Folder();
  // The time-stamped name of a capture at that local time.
  static std::string StampedName(int day, int month, int year, int hour, int minute, int second);

 private:
  engine::Routine CaptureAndShare(std::string path, std::string message, std::string subject, std::string title);
};
