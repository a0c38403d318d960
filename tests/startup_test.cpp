// The game's start-up over a null window and a headless GL context: the
// data roots are in place before the renderer loads its programs, whatever
// the working directory; scripted runs step by the fixed step and others
// by the frame time; the take-down leaves no Game or Sfx behind and the
// caller's GL context as it found it.

#include "play/startup.h"
#include "board_gl_fixture.h"
#include "core/random.h"
#include "play/main.h"
#include "rigs/render_scene.h"
#include "rules/game.h"
#include "sound/sfx.h"

#include "platform/app.h"
#include "render/gl_epoch.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr glm::ivec2 SIZE{180, 320};

GameEnv seeded_env(std::vector<std::string> args = {}) {
  GameEnv env;
  env.args = std::move(args);
  env.locale_language = "en";
  env.os_name = "Linux";
  env.random = eng::seeded_draws(15);  // the same draws on every run
  return env;
}

Startup::Options without_main(GameEnv env) {
  Startup::Options options = Startup::Options::headless(std::move(env), SIZE, VQ_SOURCE_DIR);
  options.with_main = false;
  return options;
}

using StartupTest = WithGl<512>;

// ctest runs each case in a process of its own, so this start-up is the
// first of its process and nothing was loaded from the source tree before.
TEST_F(StartupTest, FromAnyWorkingDirectoryTheRendererFindsItsOwnPrograms) {
  const fs::path home = fs::current_path();
  const fs::path elsewhere = fs::temp_directory_path() / ("vq-startup-test-" + std::to_string(::getpid()));
  fs::create_directories(elsewhere);
  fs::current_path(elsewhere);
  {
    Startup startup(without_main(seeded_env()));
    // The reference scene has a tile lit above the glow threshold: the glow
    // is drawn only when the renderer found its glow programs when it was made.
    RenderScene scene(startup.renderer());
    startup.renderer().draw(scene.root, scene.camera, SIZE, glm::vec2(SIZE));
    EXPECT_TRUE(startup.renderer().stats().glow_drawn);
  }
  fs::current_path(home);
  fs::remove_all(elsewhere);
}

TEST_F(StartupTest, ScriptedRunsStepByTheFixedStepAndOthersByTheFrameTime) {
  struct Case {
    std::vector<std::string> args;
    double scripted_step;
    double advanced;  // by a frame of 0.1 s
  } cases[] = {
      {{"--card"}, 1.0 / 30.0, 1.0 / 30.0},
      {{}, 1.0 / 30.0, 0.1},  // not a scripted run
      {{"--card"}, 0.0, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.args.size() << " flags, step " << c.scripted_step);
    Startup::Options options = without_main(seeded_env(c.args));
    options.scripted_step = c.scripted_step;
    Startup startup(std::move(options));
    startup.app().frame(0.1);
    EXPECT_DOUBLE_EQ(startup.app().scene().time(), c.advanced);
  }
}

// A data directory like the source tree's, its folders linked, with changes
// of a case's own.
class DamagedData {
 public:
  DamagedData()
      : _dir(fs::temp_directory_path() /
             ("vq-startup-data-" + std::to_string(::getpid()) + "-" + std::to_string(made++))) {
    fs::remove_all(_dir);
    for (const char* part : {"shaders", "assets"}) {
      fs::create_directories(_dir / part);
      for (const auto& entry : fs::directory_iterator(fs::path(VQ_SOURCE_DIR) / part))
        fs::create_symlink(entry.path(), _dir / part / entry.path().filename());
    }
  }
  ~DamagedData() { fs::remove_all(_dir); }
  const fs::path& dir() const { return _dir; }

 private:
  static inline int made = 0;  // each copy a path of its own: programs are remembered by path
  fs::path _dir;
};

bool names(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(StartupTest, AMissingOrBrokenProgramIsNamed) {
  DamagedData data;
  fs::remove(data.dir() / "shaders" / "tile.glsl");
  fs::remove(data.dir() / "shaders" / "tray.glsl");
  std::ofstream(data.dir() / "shaders" / "tray.glsl") << "#include \"lib/no_such_part.glsl\"\n";
  {
    Startup startup(Startup::Options::headless(seeded_env(), SIZE, data.dir()));
    startup.app().frame(1.0 / 30.0);
    // Only this case's files: what went missing before in this process is
    // another case's.
    std::vector<std::string> missing;
    for (const std::string& line : Startup::missing_data())
      if (line.find(data.dir().string()) != std::string::npos) missing.push_back(line);
    EXPECT_TRUE(names(missing, "tile.glsl: missing")) << testing::PrintToString(missing);
    EXPECT_TRUE(names(missing, "no_such_part.glsl is missing")) << testing::PrintToString(missing);
    EXPECT_EQ(missing.size(), 2u) << testing::PrintToString(missing);
  }
}

TEST_F(StartupTest, NoReadableFontIsNamed) {
  DamagedData data;
  fs::remove(data.dir() / "assets" / "fonts");
  fs::create_directories(data.dir() / "assets" / "fonts");
  std::ofstream(data.dir() / "assets" / "fonts" / "Rubik.ttf") << "not a font";
  Startup startup(Startup::Options::headless(seeded_env(), SIZE, data.dir()));
  startup.app().frame(1.0 / 30.0);
  EXPECT_TRUE(names(Startup::missing_data(), (data.dir() / "assets/fonts/Rubik.ttf").string() +
                                                 ": no font of the game could be read"));
}

TEST_F(StartupTest, TheTakeDownLeavesNoGameOrSoundAndTheCallersContextAlive) {
  const unsigned epoch = eng::GlEpoch::current();
  ASSERT_NE(epoch, 0u);
  {
    Startup startup(Startup::Options::headless(seeded_env(), SIZE, VQ_SOURCE_DIR));
    ASSERT_TRUE(startup);
    ASSERT_NE(startup.main(), nullptr);
    startup.app().frame(1.0 / 30.0);
    EXPECT_EQ(startup.main()->state, Main::State::MENU);
  }
  EXPECT_FALSE(Game::exists());
  EXPECT_FALSE(Sfx::exists());
  // The context is the caller's: what was made in it stays usable.
  EXPECT_EQ(eng::GlEpoch::current(), epoch);
}

}  // namespace
