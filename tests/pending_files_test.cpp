// Files on their way: what a web page announces and then delivers, and what
// readers are told of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/pending_files.h"

namespace {

namespace fs = std::filesystem;

// Walks files through being expected, asked about, hurried and arrived, checking what a reader is
// told at each step. The record sits behind free functions in eng and outlives a single test, so
// it is emptied both before and after each one. Expecting a file opens its wait, and arrival ends
// it, runs the waiters and drops it from the hurried count. A path that was never expected counts
// as settled, so its waiter runs at once and hurrying it asks for nothing.
class PendingFiles : public testing::Test {
 protected:
  void SetUp() override {
    eng::forget_pending_files();
    eng::set_hurry([this](const fs::path& path) { hurried.push_back(path.string()); });
  }
  void TearDown() override { eng::forget_pending_files(); }
  std::vector<std::string> hurried;
};

TEST_F(PendingFiles, NothingExpectedIsOnItsWay) {
  EXPECT_FALSE(eng::on_its_way("/assets/photos/forest.jpg"));
  int called = 0;
  eng::when_arrived("/assets/photos/forest.jpg", [&] { ++called; });
  EXPECT_EQ(called, 1) << "a file that is not coming is as there as it will ever be";
  eng::hurry_file("/assets/photos/forest.jpg");
  EXPECT_TRUE(hurried.empty());
  EXPECT_EQ(eng::hurried_on_their_way(), 0u);
}

TEST_F(PendingFiles, AnExpectedFileIsOnItsWayUntilItArrives) {
  eng::expect_file("/assets/photos/forest.jpg");
  EXPECT_TRUE(eng::on_its_way("/assets/photos/forest.jpg"));
  EXPECT_TRUE(eng::on_its_way("/assets/./photos//forest.jpg")) << "paths are compared normalised";
  EXPECT_FALSE(eng::on_its_way("/assets/photos/lake.jpg"));
  // The count is compared with a value read just before, so the test does not depend on where it
  // starts.
  const std::uint64_t before = eng::arrivals();
  eng::file_arrived("/assets/photos/forest.jpg");
  EXPECT_FALSE(eng::on_its_way("/assets/photos/forest.jpg"));
  EXPECT_EQ(eng::arrivals(), before + 1);
  eng::file_arrived("/assets/photos/forest.jpg");
  EXPECT_EQ(eng::arrivals(), before + 1) << "a second arrival of the same file is no news";
}

TEST_F(PendingFiles, WaitersRunOnArrivalInTheOrderTheyAskedAndOnlyOnce) {
  eng::expect_file("/a/b.ogg");
  std::vector<std::string> ran;
  // The path must leave the record before its waiters run, or a waiter that reads the file would
  // be told it is still coming.
  eng::when_arrived("/a/b.ogg", [&] {
    EXPECT_FALSE(eng::on_its_way("/a/b.ogg")) << "a waiter reads the file as there";
    ran.push_back("first");
  });
  eng::when_arrived("/a/b.ogg", [&] { ran.push_back("second"); });
  EXPECT_TRUE(ran.empty());
  eng::file_arrived("/a/b.ogg");
  eng::file_arrived("/a/b.ogg");
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PendingFiles, HurryingAsksThePlatformOnceAndCountsUntilArrival) {
  eng::expect_file("/assets/photos/forest.jpg");
  eng::expect_file("/assets/photos/lake.jpg");
  eng::hurry_file("/assets/photos/forest.jpg");
  eng::hurry_file("/assets/photos/forest.jpg");
  EXPECT_EQ(hurried, (std::vector<std::string>{"/assets/photos/forest.jpg"}));
  EXPECT_EQ(eng::hurried_on_their_way(), 1u);
  // Forest was hurried and lake was not, so lake's arrival must leave the count at 1.
  eng::file_arrived("/assets/photos/lake.jpg");
  EXPECT_EQ(eng::hurried_on_their_way(), 1u) << "only the hurried file counts";
  eng::file_arrived("/assets/photos/forest.jpg");
  EXPECT_EQ(eng::hurried_on_their_way(), 0u);
}

TEST_F(PendingFiles, AFoldersFilesOnTheirWayAreListedByName) {
  // Two entries must stay out of the list: one in a subfolder, one in a sibling folder. menu_b is
  // expected before game_a, so the sorted result differs from the order of asking.
  for (const char* path : {"/assets/music/menu_b.ogg", "/assets/music/game_a.ogg", "/assets/music/sub/x.ogg",
                           "/assets/audio/click.ogg"})
    eng::expect_file(path);
  const std::vector<std::string> expected{"game_a.ogg", "menu_b.ogg"};
  EXPECT_EQ(eng::files_on_their_way("/assets/music"), expected);
  EXPECT_EQ(eng::files_on_their_way("/assets/music/"), expected);
  EXPECT_EQ(eng::files_on_their_way("/assets/./music"), expected);
  eng::file_arrived("/assets/music/menu_b.ogg");
  EXPECT_EQ(eng::files_on_their_way("/assets/music"), (std::vector<std::string>{"game_a.ogg"}));
  EXPECT_TRUE(eng::files_on_their_way("/assets/photos").empty());
}

}  // namespace
