/*
 * Writes tagged lines to standard error and, while one is open, to a log file; both targets are
 * process-wide settings.
 */
#include "platform/Log.h"

#include <cstdio>
#include <string>

namespace hg {
namespace {
std::FILE* g_file = nullptr;
bool g_stderr = true;
}  // namespace

void LogLine(LogLevel level, std::string_view line) {
  const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  if (g_stderr) std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
  if (g_file) {
    std::fprintf(g_file, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
    // Flushed per line so that the last lines survive a crash.
    std::fflush(g_file);
  }
}

void Log(std::string_view line) { LogLine(LogLevel::Info, line); }
void LogWarning(std::string_view line) { LogLine(LogLevel::Warning, line); }
void LogError(std::string_view line) { LogLine(LogLevel::Error, line); }

void OpenLogFile(const std::filesystem::path& file) {
  CloseLogFile();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // On failure this is null, and LogLine then skips the file.
  g_file = std::fopen(file.string().c_str(), "a");
}

void CloseLogFile() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

void SetLogToStderr(bool on) { g_stderr = on; }

}  // namespace hg
