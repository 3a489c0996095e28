// Opens the real window under a virtual X server, lets the home page draw, takes a
// screenshot through the harness and checks that the picture is not blank.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

}  // namespace

TEST(WindowSmoke, OpensAndDrawsUnderXvfb) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const fs::path dir = fs::temp_directory_path() / ("hg-smoke-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "smoke.txt";
  const fs::path shot = dir / "window.png";
  {
    std::ofstream out(script);
    out << "frames 30\nscreenshot " << shot.string() << "\n";
  }
  const std::string cmd = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 720x1280x24' " HG_BINARY_DIR
                          "/hopgrove --seed 1 --now 2026-12-24T09:00:00 --data-dir " +
                          (dir / "data").string() + " --script " + script.string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_EQ(rc, 0) << "the game did not run under Xvfb; see " << (dir / "out.txt");
  ASSERT_TRUE(fs::exists(shot));

  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_GT(image->w, 0);
  EXPECT_GT(image->h, image->w) << "the window is portrait";
  // A drawn home page has many colours; a blank or single-colour frame has one or two.
  std::set<std::uint32_t> colours;
  const auto* pixels = static_cast<const std::uint8_t*>(image->pixels);
  for (int y = 0; y < image->h; y += 7)
    for (int x = 0; x < image->w; x += 7) {
      const auto* p = pixels + y * image->pitch + x * 4;
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  SDL_FreeSurface(image);
  EXPECT_GT(colours.size(), 20u);
  fs::remove_all(dir);
}

TEST(WindowSmoke, WaitRunsExactlyTheGivenTimeInAWindow) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const fs::path dir = fs::temp_directory_path() / ("hg-smoke-wait-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "wait.txt";
  {
    std::ofstream out(script);
    out << "wait 0.5\ndump " << (dir / "state.json").string() << "\n";
  }
  const std::string cmd = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 720x1280x24' " HG_BINARY_DIR
                          "/hopgrove --seed 1 --now 2026-12-24T09:00:00 --data-dir " +
                          (dir / "data").string() + " --script " + script.string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "the game did not run under Xvfb; see " << (dir / "out.txt");
  std::ifstream in(dir / "state.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Frames in a window last what they last; play time counts run time, so it shows what
  // `wait` ran.
  const auto at = text.find("\"playTime\": ");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_NEAR(std::stod(text.substr(at + 12)), 0.5, 1e-4);
  fs::remove_all(dir);
}
