#pragma once
// Where the build-time generated files (sounds...) are found.
#include <filesystem>

namespace hg {

// <exe dir>/assets when it exists, else <source dir>/assets; SetAssetDir overrides both.
std::filesystem::path AssetDir();
void SetAssetDir(std::filesystem::path dir);  // empty: back to the default lookup
std::filesystem::path ExecutableDir();

}  // namespace hg
