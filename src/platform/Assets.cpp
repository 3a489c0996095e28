/*
 * Works out the asset directory afresh on each call, so an override set later applies from the
 * next lookup on.
 */
#include "platform/Assets.h"

#include <SDL.h>

#include <system_error>

namespace hg {

namespace {
std::filesystem::path g_override;
}

std::filesystem::path ExecutableDir() {
  // Error codes keep a failed lookup from throwing; it moves on to the next source instead.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.parent_path();
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path dir = base;
    // SDL allocates this string and the caller must free it.
    SDL_free(base);
    return dir;
  }
  return std::filesystem::current_path(ec);
}

std::filesystem::path AssetDir() {
  if (!g_override.empty()) return g_override;
  std::error_code ec;
  std::filesystem::path beside = ExecutableDir() / "assets";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  return std::filesystem::path(HG_SOURCE_DIR) / "assets";
}

void SetAssetDir(std::filesystem::path dir) { g_override = std::move(dir); }

}  // namespace hg
