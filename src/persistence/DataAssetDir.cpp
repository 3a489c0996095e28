/*
 * Chooses the data folder anew on each call, trying an override kept in a function-local static
 * first.
 */
#include "persistence/DataAssetDir.h"

#include <system_error>

#include "platform/Assets.h"

namespace hg {

namespace {
std::filesystem::path& Override() {
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

std::filesystem::path DataAssetDir() {
  if (!Override().empty()) return Override();
  std::error_code ec;
  const auto beside = ExecutableDir() / "data";
  // With the error_code, a failed check counts as no folder instead of throwing.
  if (std::filesystem::is_directory(beside, ec)) return beside;
  return std::filesystem::path(HG_SOURCE_DIR) / "data";
}

void SetDataAssetDir(std::filesystem::path dir) { Override() = std::move(dir); }

}  // namespace hg
