/*
 * Filters log lines by level and sends them to stderr and to an optional sink. Level and sink live
 * in function-local statics, so they are ready on first use, even from another static's
 * constructor.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
LogLevel ReadLevel() {
  const char* v = std::getenv("MORVI_LOG");
  if (!v) return LogLevel::Info;
  if (!std::strcmp(v, "debug")) return LogLevel::Debug;
  if (!std::strcmp(v, "warn")) return LogLevel::Warn;
  if (!std::strcmp(v, "error")) return LogLevel::Error;
  if (!std::strcmp(v, "off")) return LogLevel::Off;
  return LogLevel::Info;
}
LogLevel& CurrentLevel() {
  static LogLevel level = ReadLevel();
  return level;
}
std::function<void(LogLevel, const std::string&)>& Sink() {
  static std::function<void(LogLevel, const std::string&)> sink;
  return sink;
}
const char* Tag(LogLevel l) {
  switch (l) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warn:
      return "warn";
    case LogLevel::Error:
      return "error";
    default:
      return "";
  }
}
}  // namespace

// A sink lowers the reported level to Debug, so that lines stderr would skip are still formatted
// and reach it.
LogLevel Log::Level() { return Sink() ? LogLevel::Debug : CurrentLevel(); }
void Log::SetLevel(LogLevel level) { CurrentLevel() = level; }
void Log::SetSink(std::function<void(LogLevel, const std::string&)> sink) { Sink() = std::move(sink); }

void Log::Write(LogLevel level, const std::string& line) {
  if (Sink()) Sink()(level, line);
  // Checked again here because Level() lets everything through while a sink is set. Off ranks
  // above Error, so it silences all four levels on stderr.
  if (level >= CurrentLevel()) std::fprintf(stderr, "[%s] %s\n", Tag(level), line.c_str());
}

}  // namespace engine
