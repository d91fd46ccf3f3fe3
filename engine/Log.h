#pragma once
// One small logger with levels. The level comes from MORVI_LOG (debug, info, warn, error, off);
// tests can capture lines with a sink.
#include <fmt/format.h>

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

class Log {
 public:
  static void Write(LogLevel level, const std::string& line);
  static LogLevel Level();
  static void SetLevel(LogLevel level);
  // A sink sees every line at or above the level (in addition to stderr); empty to remove.
  static void SetSink(std::function<void(LogLevel, const std::string&)> sink);

  template <class... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) {
    Emit(LogLevel::Debug, f, std::forward<A>(a)...);
  }
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Emit(LogLevel::Info, f, std::forward<A>(a)...);
  }
  template <class... A>
  static void Warn(fmt::format_string<A...> f, A&&... a) {
    Emit(LogLevel::Warn, f, std::forward<A>(a)...);
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Emit(LogLevel::Error, f, std::forward<A>(a)...);
  }

 private:
  template <class... A>
  static void Emit(LogLevel l, fmt::format_string<A...> f, A&&... a) {
    if (l >= Level()) Write(l, fmt::format(f, std::forward<A>(a)...));
  }
};

}  // namespace engine
