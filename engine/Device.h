#pragma once
// What the game asks of the machine it runs on: the user's data folder, a stable device id,
// opening a web address and a connectivity probe.
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Device {
 public:
  // The language of the process locale as its two-letter code ("fr" for fr_FR.UTF-8), from
  // LC_ALL, else LC_MESSAGES, else LANG, the first that is set and not empty; "" for the C and
  // POSIX locales or when none is set.
  static std::string SystemLanguage();

  // The user's data folder: $MORVI_DATA_DIR, else $XDG_DATA_HOME/morvi, else ~/.local/share/morvi.
  // Created when missing; read from the environment on every call.
  static std::string DataFolder();

  // Stable per user and machine: 40 lowercase hex digits of SHA-256 over the machine id and the
  // user id. Without a machine id, a random id kept in the data folder ("device_id").
  static std::string DeviceUniqueIdentifier();
  // The files the machine id is read from, first readable one wins (tests point them elsewhere).
  static void SetMachineIdFiles(std::vector<std::string> files);

  // Opens an http:// or https:// address in the user's browser when a display is present;
  // without one it is only logged. Anything else is refused. True when the address was handed on.
  static bool OpenURL(const std::string& url);

  // HEAD request to the probe address: true when it completed without an error. Gives up after
  // at most 1.5 s. The address is a setting, overridden by $MORVI_PROBE_URL.
  static bool InternetReachable();
  // The same probe on a worker thread, for routines that wait for it.
  static std::shared_future<bool> InternetReachableAsync();
  static void SetProbeUrl(const std::string& url);
  static std::string ProbeUrl();
  // Tests force the probe's answer; nothing to probe for real again.
  static void ForceInternetReachable(std::optional<bool> answer);
};

}  // namespace engine
