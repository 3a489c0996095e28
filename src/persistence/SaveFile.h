#pragma once
// Writing and reading the game's two files (the save and the settings) safely.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hg {

// Writes the bytes to a temporary file beside `file`, flushes it to disk, renames it over
// `file`: a crash at any point leaves either the old or the new file
// whole. Returns false (the reason in *error) when any step fails; `file` is then untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; nothing (the reason in *error) when it cannot be read. The file is
// closed again before this returns.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

// Moves an unreadable file aside as "<name>.unreadable-<yyyyMMdd-HHmmss>" (a number is added
// when that name is taken) and returns the new path; nothing when the move failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

// Tests: make the next atomic writes stop at a chosen step, as if the app died there.
enum class WriteFailPoint {
  None,
  BeforeTemporary,       // nothing written at all
  AfterTemporaryWrite,   // the temporary file is written and flushed, not yet renamed
};
void SetWriteFailPointForTests(WriteFailPoint point);

}  // namespace hg
