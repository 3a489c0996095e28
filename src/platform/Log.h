#pragma once
// The diagnostic log: standard error and "log.txt" in the data folder. Never shown to the player.
#include <filesystem>
#include <string_view>

namespace hg {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogLine(LogLevel level, std::string_view line);

// Opens (appends to) the log file; before this is called, lines go to standard error only.
void OpenLogFile(const std::filesystem::path& file);
void CloseLogFile();
// Tests: silence standard error (the file, when open, still gets the lines).
void SetLogToStderr(bool on);

}  // namespace hg
