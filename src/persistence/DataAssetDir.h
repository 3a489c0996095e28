#pragma once
// Where the shipped data files (catalogue, first-run settings) are found.
#include <filesystem>

namespace hg {

// <exe dir>/data when it exists, else the source tree's data folder; SetDataAssetDir overrides both.
std::filesystem::path DataAssetDir();
void SetDataAssetDir(std::filesystem::path dir);  // empty: back to the default lookup

}  // namespace hg
