#pragma once
// A Game made in a fresh temporary directory for each test, with the date,
// the locale, the OS and the random source set by the test.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/random.h"
#include "files/file_io.h"
#include "rules/game.h"

class GameTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("vq-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    env.save_path = dir / "save.json";
    env.photos_dir = dir / "photos";
    env.locale_language = "en_GB.UTF-8";
    env.os_name = "Linux";
    env.random = eng::seeded_draws(15);  // the same draws on every run
    env.today = [this] { return date; };
  }
  void TearDown() override {
    Game::destroy();
    std::filesystem::remove_all(dir);
  }

  Game& make(std::vector<std::string> args = {}) {
    env.args = std::move(args);
    return Game::create(env);
  }
  void write_save(const std::string& text) const { std::ofstream(env.save_path, std::ios::binary) << text; }
  nlohmann::json read_save() const {
    return nlohmann::json::parse(eng::read_text(env.save_path).value_or(""), nullptr, false);
  }

  std::filesystem::path dir;
  GameEnv env;
  CalendarDate date{2025, 1, 1};
};
