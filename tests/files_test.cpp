// File helpers: whole-file reads, the atomic replacement, listing, and where
// the data and the per-user directories are.
#include <gtest/gtest.h>

#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/file_io.h"
#include "files/paths.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vq-files-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

TEST_F(FilesTest, ReadsWholeFiles) {
  EXPECT_FALSE(eng::read_text(dir / "missing").has_value());
  EXPECT_FALSE(eng::read_bytes(dir / "missing").has_value());
  EXPECT_FALSE(eng::read_text(dir).has_value());
  const std::string data("a\0b\nc", 5);
  std::ofstream(dir / "f", std::ios::binary) << data;
  EXPECT_EQ(eng::read_text(dir / "f"), data);
  EXPECT_EQ(eng::read_bytes(dir / "f")->size(), 5u);
  std::ofstream(dir / "empty").flush();
  EXPECT_EQ(eng::read_text(dir / "empty"), "");
}

TEST_F(FilesTest, ReplaceWritesTheWholeNewContentAndNothingElse) {
  EXPECT_TRUE(eng::replace_file(dir / "save.json", std::string(100000, 'x')));
  EXPECT_TRUE(eng::replace_file(dir / "save.json", "short"));
  EXPECT_EQ(eng::read_text(dir / "save.json"), "short");
  EXPECT_EQ(entries(), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, ReplaceGoesThroughANewFile) {
  // A reader holding the old file keeps seeing the old content whole: the
  // new content arrives as a new file renamed over the name, not by
  // rewriting the old one in place.
  std::ofstream(dir / "save.json") << "old content";
  std::ifstream reader(dir / "save.json");
  const auto before = fs::status(dir / "save.json");
  ASSERT_TRUE(eng::replace_file(dir / "save.json", "new"));
  std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, "old content");
  EXPECT_EQ(eng::read_text(dir / "save.json"), "new");
  EXPECT_EQ(fs::status(dir / "save.json").permissions(), before.permissions());
}

TEST_F(FilesTest, ReplaceCreatesParentsAndFailsCleanly) {
  EXPECT_TRUE(eng::replace_file(dir / "a" / "b" / "f.txt", "x"));
  EXPECT_EQ(eng::read_text(dir / "a" / "b" / "f.txt"), "x");
  // A directory in the way cannot be replaced by a file.
  fs::create_directories(dir / "taken" / "child");
  EXPECT_FALSE(eng::replace_file(dir / "taken", "x"));
  EXPECT_TRUE(fs::is_directory(dir / "taken" / "child"));
  // A file where a parent directory should be.
  std::ofstream(dir / "plain") << "p";
  EXPECT_FALSE(eng::replace_file(dir / "plain" / "f.txt", "x"));
  EXPECT_EQ(eng::read_text(dir / "plain"), "p");
  EXPECT_EQ(entries(), (std::vector<std::string>{"a", "plain", "taken"}));
  // The reason is told when asked.
  std::error_code why;
  EXPECT_FALSE(eng::replace_file(dir / "taken", "x", &why));
  EXPECT_TRUE(why) << "a failure names its reason";
}

TEST_F(FilesTest, ReplacingALinkReplacesTheFileItLeadsTo) {
  // Dotfile managers keep the real file elsewhere and link it into place.
  fs::create_directories(dir / "kept");
  std::ofstream(dir / "kept" / "real.json") << "old";
  fs::create_symlink("kept/real.json", dir / "save.json");
  fs::create_symlink(dir / "save.json", dir / "second-link.json");
  EXPECT_EQ(eng::write_target(dir / "second-link.json"), dir / "kept" / "real.json");
  ASSERT_TRUE(eng::replace_file(dir / "second-link.json", "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "save.json"));
  EXPECT_TRUE(fs::is_symlink(dir / "second-link.json"));
  EXPECT_EQ(eng::read_text(dir / "kept" / "real.json"), "new");
  // A link to a file not made yet makes it; the temporary went beside it.
  fs::create_symlink("kept/later.json", dir / "later.json");
  ASSERT_TRUE(eng::replace_file(dir / "later.json", "first"));
  EXPECT_TRUE(fs::is_symlink(dir / "later.json"));
  EXPECT_EQ(eng::read_text(dir / "kept" / "later.json"), "first");
  EXPECT_EQ(entries(), (std::vector<std::string>{"kept", "later.json", "save.json", "second-link.json"}));
  // A loop of links is broken by the new file.
  fs::create_symlink("loop-b", dir / "loop-a");
  fs::create_symlink("loop-a", dir / "loop-b");
  ASSERT_TRUE(eng::replace_file(dir / "loop-a", "x"));
  EXPECT_EQ(eng::read_text(dir / "loop-a"), "x");
}

TEST_F(FilesTest, AWritePastTheFileSizeLimitFailsWithoutEndingTheProcess) {
  // In a child, so the limit stays there: without care the write raises
  // SIGXFSZ and the process ends before replace_file can report.
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::error_code why;
    const bool written = eng::replace_file(dir / "big.json", std::string(100000, 'x'), &why);
    const bool small_ok = eng::replace_file(dir / "small.json", "fits");
    ::_exit(!written && why == std::errc::file_too_large && small_ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(entries(), (std::vector<std::string>{"small.json"})) << "the failed write left nothing";
}

TEST_F(FilesTest, StaleTemporariesOfKilledWritersAreRemoved) {
  // A process that has ended: its id names a writer that can no longer finish.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = ".save.json.tmp" + std::to_string(gone) + "-17";
  const std::string ours = ".save.json.tmp" + std::to_string(::getpid()) + "-3";
  const std::string writing = ".save.json.tmp" + std::to_string(::getppid()) + "-5";
  // A copy kept beside the save is written the same way.
  const std::string stale_copy = ".save.json.bad-20250101-120000.tmp" + std::to_string(gone) + "-9";
  for (const std::string& name :
       {stale, ours, writing, stale_copy, std::string(".save.json.tmpx-1"), std::string(".other.json.tmp1-1"),
        std::string("save.json"), std::string("save.json.bad-20250101-120000")})
    std::ofstream(dir / name) << std::string(1000, 'x');

  EXPECT_EQ(eng::remove_stale_temporaries(dir / "save.json"), 4);
  // A temporary file of a process still running is being written now; other
  // files are not ours to touch.
  EXPECT_EQ(entries(), (std::vector<std::string>{".other.json.tmp1-1", writing, "save.json",
                                                 "save.json.bad-20250101-120000"}));
  EXPECT_EQ(eng::remove_stale_temporaries(dir / "missing-dir" / "save.json"), 0);
}

TEST_F(FilesTest, ListsRegularFilesSorted) {
  EXPECT_TRUE(eng::list_files(dir / "missing").empty());
  for (const char* name : {"b.ogg", "a.ogg", "c.mp3"}) std::ofstream(dir / name) << name;
  fs::create_directories(dir / "sub");
  EXPECT_EQ(eng::list_files(dir), (std::vector<std::string>{"a.ogg", "b.ogg", "c.mp3"}));
  EXPECT_TRUE(eng::make_dirs(dir / "x" / "y"));
  EXPECT_TRUE(fs::is_directory(dir / "x" / "y"));
  EXPECT_FALSE(eng::make_dirs(dir / "a.ogg" / "z"));
}

TEST_F(FilesTest, DataDirectoryIsFoundBesideOrAboveTheExecutable) {
  fs::create_directories(dir / "build");
  fs::create_directories(dir / "src" / "assets");
  fs::create_directories(dir / "usr" / "bin");
  fs::create_directories(dir / "usr" / "share" / "game" / "assets");
  // Installed: bin/../share/game.
  EXPECT_EQ(eng::find_data_dir(dir / "usr" / "bin", "../share/game", dir / "src"),
            dir / "usr" / "share" / "game");
  // Build tree: nothing beside the executable, so the source tree.
  EXPECT_EQ(eng::find_data_dir(dir / "build", "../share/game", dir / "src"), dir / "src");
  // Data beside the executable comes first.
  fs::create_directories(dir / "usr" / "bin" / "assets");
  EXPECT_EQ(eng::find_data_dir(dir / "usr" / "bin", "../share/game", dir / "src"), dir / "usr" / "bin");
  EXPECT_EQ(eng::find_data_dir(dir / "build", "../share/game"), fs::path());
}

TEST(Paths, TheGamesDataDirectoryHoldsItsAssets) {
  EXPECT_TRUE(fs::is_directory(eng::data_dir() / "assets"));
  EXPECT_FALSE(eng::executable_path().empty());
  const fs::path chosen = eng::data_dir();
  eng::set_data_dir("/elsewhere");
  EXPECT_EQ(eng::data_dir(), fs::path("/elsewhere"));
  eng::set_data_dir(chosen);
}

}  // namespace
