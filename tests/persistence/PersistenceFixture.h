/*
 * Starts each persistence test from an empty data folder, a fixed clock and a fixed seed, with new
 * database and settings objects. The device is configured before the singletons are reset, so
 * whatever they read or write afterwards goes to that folder. TearDown undoes the global settings,
 * as they would otherwise carry over to the next test in the process.
 */
#pragma once
// A fresh first-run state in a temporary data folder, with a fixed wall clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/GameEvent.h"
#include "persistence/DataAssetDir.h"
#include "persistence/DataBase.h"
#include "persistence/SaveFile.h"
#include "persistence/Setting.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace hg::test {

class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id make the folder unique, so test programs running side by
    // side do not delete each other's saves.
    dir_ = std::filesystem::temp_directory_path() /
           ("hg-persistence-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Device::Options options;
    options.dataDir = dir_;
    options.now = DateTime::FromParts(2026, 3, 5, 9, 7, 30);
    options.seed = 7;
    options.seedGiven = true;
    options.headless = true;
    Device::Instance().Configure(options);
    SetDataAssetDir({});
    SetWriteFailPointForTests(WriteFailPoint::None);
    GameEvent::Instance().Reset();
    DataBase::ResetInstance();
    Setting::ResetInstance();
  }
  void TearDown() override {
    // A simulated write failure is global; left on, it would break the saves of later tests.
    SetWriteFailPointForTests(WriteFailPoint::None);
    SetDataAssetDir({});
    GameEvent::Instance().Reset();
    DataBase::ResetInstance();
    Setting::ResetInstance();
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // turn a passed test into a failed one.
    std::filesystem::remove_all(dir_, ec);
  }

  DataBase& db() { return DataBase::Instance(); }
  PlayerData& pd() { return DataBase::Instance().playerData; }
  std::filesystem::path SaveFile() const { return dir_ / "playerData.bin"; }
  std::filesystem::path SettingFile() const { return dir_ / "setting.text"; }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace hg::test
