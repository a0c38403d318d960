// The engine's sound players on the loopback device (mixed offline, exactly)
// and on the null device (no sound card): lengths, ends, pauses, pitch,
// streams and levels, with time driven by the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "audio/audio.h"
#include "audio/ogg_stream.h"
#include "audio/sound.h"
#include "audio/stb_ogg_stream.h"
#include "audio/stream_decoder.h"
#include "test_sounds.h"

namespace {

using eng::Audio;
using test_sounds::TempDir;

// The sound files every case shares, made once.
class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = std::make_unique<TempDir>();
    ASSERT_TRUE(test_sounds::write_ogg_tone(path("short.ogg"), 0.3));
    ASSERT_TRUE(test_sounds::write_ogg_tone(path("stereo.ogg"), 0.25, 330.0, 0.5, 22050, 2));
    // Longer than the queue a player keeps, so it must be refilled on the way.
    ASSERT_TRUE(test_sounds::write_ogg_tone(path("long.ogg"), 1.5));
    ASSERT_TRUE(test_sounds::write_silent_mp3(path("silence.mp3"), 40));
    std::ofstream(path("noise.ogg")) << "not a sound";
    ASSERT_TRUE(test_sounds::write_ogg_tone(path("tone.wav"), 0.1));
  }
  static void TearDownTestSuite() { dir.reset(); }
  static std::filesystem::path path(const char* name) { return dir->path() / name; }

  static std::unique_ptr<TempDir> dir;
};
std::unique_ptr<TempDir> SoundFiles::dir;

using Decoding = SoundFiles;

TEST_F(Decoding, SoundKeepsTheWholeFileAtItsOwnFormat) {
  Audio audio(Audio::Device::Null);
  const auto mono = audio.load_sound(path("short.ogg"));
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->channels(), 1);
  EXPECT_EQ(mono->rate(), 44100);
  EXPECT_EQ(mono->frames(), 13230u);  // 0.3 s, to the frame

  const auto stereo = audio.load_sound(path("stereo.ogg"));
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_EQ(stereo->rate(), 22050);
  EXPECT_NEAR(stereo->seconds(), 0.25, 1e-4);
}

TEST_F(Decoding, UnusableFilesGiveNothing) {
  Audio audio(Audio::Device::Null);
  for (const char* name : {"missing.ogg", "noise.ogg", "tone.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(audio.load_sound(path(name)));
    EXPECT_FALSE(eng::open_stream(path(name)));
  }
}

TEST_F(Decoding, StreamsDecodeOggAndMp3PieceByPiece) {
  struct Case {
    const char* name;
    std::size_t frames;
  };
  // Each silent MP3 frame decodes to 1152 samples.
  for (const Case& c : {Case{"long.ogg", 66150}, Case{"silence.mp3", 40 * 1152}}) {
    SCOPED_TRACE(c.name);
    auto stream = eng::open_stream(path(c.name));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->channels(), 1);
    EXPECT_EQ(stream->rate(), 44100);
    std::vector<std::int16_t> piece(1000);
    std::size_t total = 0;
    while (const std::size_t got = stream->read(piece.data(), piece.size())) total += got;
    EXPECT_EQ(total, c.frames);
    EXPECT_EQ(stream->read(piece.data(), piece.size()), 0u) << "the end stays the end";
  }
}

// The web build decodes Ogg with stb_vorbis: it must hear what the desktop's
// libvorbisfile hears, in the test tones and in the game's own sounds.
TEST_F(Decoding, StbVorbisDecodesWhatVorbisfileDecodes) {
  std::vector<std::filesystem::path> files{path("short.ogg"), path("stereo.ogg"), path("long.ogg")};
  for (const char* name : {"click.ogg", "home_07.ogg", "solve.ogg"})
    files.push_back(std::filesystem::path(VQ_SOURCE_DIR) / "assets/audio" / name);
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    auto reference = eng::OggStream::open(file);
    auto stb = eng::StbOggStream::open(file);
    ASSERT_TRUE(reference);
    ASSERT_TRUE(stb);
    EXPECT_EQ(stb->channels(), reference->channels());
    EXPECT_EQ(stb->rate(), reference->rate());
    EXPECT_EQ(stb->name(), file.string());
    // Pieces of different sizes on each side, so that neither's packet
    // boundaries line up with the other's.
    const auto decode = [](eng::StreamDecoder& d, std::size_t piece) {
      std::vector<std::int16_t> all, part(piece * static_cast<std::size_t>(d.channels()));
      while (const std::size_t got = d.read(part.data(), piece))
        all.insert(all.end(), part.begin(), part.begin() + static_cast<std::ptrdiff_t>(got * d.channels()));
      return all;
    };
    const std::vector<std::int16_t> want = decode(*reference, 1000), got = decode(*stb, 777);
    ASSERT_EQ(got.size(), want.size());
    int worst = 0;
    for (std::size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::abs(got[i] - want[i]));
    // Two floating-point decoders of one stream round a little differently.
    EXPECT_LE(worst, 64);
    EXPECT_GT(*std::max_element(want.begin(), want.end()), 1000) << "the sound is not silence";
  }
  EXPECT_FALSE(eng::StbOggStream::open(path("noise.ogg")));
  EXPECT_FALSE(eng::StbOggStream::open(path("missing.ogg")));
}

// The same behaviour is owed on both devices that run without a sound card.
class Players : public SoundFiles, public ::testing::WithParamInterface<Audio::Device> {
 protected:
  void SetUp() override {
    audio = std::make_unique<Audio>(GetParam());
    ASSERT_EQ(audio->device(), GetParam());
    player = &audio->add_player();
    player->on_end([this] { ++ends; });
    short_sound = audio->load_sound(path("short.ogg"));
    ASSERT_TRUE(short_sound);
  }

  std::unique_ptr<Audio> audio;
  eng::Player* player = nullptr;
  std::shared_ptr<const eng::Sound> short_sound;
  int ends = 0;
};

TEST_P(Players, BusyForTheSoundsLengthThenReportsTheEndOnce) {
  player->play(short_sound);
  EXPECT_TRUE(player->busy());
  EXPECT_EQ(player->playing_name(), path("short.ogg").string());
  audio->update(0.29);
  EXPECT_TRUE(player->busy());
  EXPECT_EQ(ends, 0);
  audio->update(0.02);
  EXPECT_FALSE(player->busy());
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(player->playing_name().empty());
  audio->update(1.0);
  EXPECT_EQ(ends, 1);
}

TEST_P(Players, PitchScalesTheLength) {
  player->set_pitch(2.0);
  player->play(short_sound);
  audio->update(0.14);
  EXPECT_TRUE(player->busy());
  audio->update(0.02);
  EXPECT_FALSE(player->busy());
  EXPECT_EQ(ends, 1);
}

TEST_P(Players, StopAndReplacingAreNoEnd) {
  player->play(short_sound);
  audio->update(0.1);
  player->stop();
  EXPECT_FALSE(player->busy());
  player->play(eng::open_stream(path("long.ogg")));
  audio->update(0.1);
  player->play(short_sound);
  audio->update(0.1);
  player->stop();
  audio->update(1.0);
  EXPECT_EQ(ends, 0);
}

TEST_P(Players, StreamsPlayTheirWholeLengthAcrossRefills) {
  struct Case {
    const char* name;
    double seconds;
  };
  for (const Case& c : {Case{"long.ogg", 1.5}, Case{"silence.mp3", 40 * 1152 / 44100.0}}) {
    SCOPED_TRACE(c.name);
    ends = 0;
    player->play(eng::open_stream(path(c.name)));
    // A step longer than the queue a player keeps, then frame-sized ones:
    // the queue must not run dry.
    audio->update(1.0);
    for (double t = 1.0; t < c.seconds - 0.02; t += 1.0 / 60) audio->update(1.0 / 60);
    EXPECT_TRUE(player->busy());
    EXPECT_EQ(ends, 0);
    audio->update(0.04);
    EXPECT_FALSE(player->busy());
    EXPECT_EQ(ends, 1);
  }
}

// A decoder that hands out its silence in pieces far smaller than the
// device mixes at a time, so the player's queue runs dry again and again.
class TrickleStream final : public eng::StreamDecoder {
 public:
  explicit TrickleStream(std::size_t frames) : StreamDecoder("trickle", 1, 44100), _left(frames) {}
  std::size_t read(std::int16_t* out, std::size_t max_frames) override {
    const std::size_t n = std::min({max_frames, _left, std::size_t{100}});
    std::fill(out, out + n, std::int16_t{0});
    _left -= n;
    return n;
  }

 private:
  std::size_t _left;
};

TEST_P(Players, AStreamThatRunsDryGoesOnToItsEnd) {
  player->play(std::make_unique<TrickleStream>(44100));
  audio->update(0.99);
  EXPECT_TRUE(player->busy()) << "running dry is not the end";
  EXPECT_EQ(ends, 0);
  for (int i = 0; i < 100 && player->busy(); ++i) audio->update(0.1);
  EXPECT_FALSE(player->busy());
  EXPECT_EQ(ends, 1);
}

TEST_P(Players, PauseHoldsThePlace) {
  player->play(short_sound);
  audio->update(0.1);
  player->set_paused(true);
  audio->update(2.0);
  EXPECT_TRUE(player->busy());
  EXPECT_EQ(ends, 0);
  player->set_paused(false);
  audio->update(0.19);
  EXPECT_TRUE(player->busy());
  audio->update(0.02);
  EXPECT_FALSE(player->busy());
  EXPECT_EQ(ends, 1);
}

TEST_P(Players, WhatStartsOnAPausedPlayerWaitsForTheResume) {
  player->set_paused(true);
  player->play(eng::open_stream(path("long.ogg")));
  audio->update(3.0);
  EXPECT_TRUE(player->busy());
  player->set_paused(false);
  audio->update(1.49);
  EXPECT_TRUE(player->busy());
  audio->update(0.02);
  EXPECT_EQ(ends, 1);
}

TEST_P(Players, WhileSuspendedNoTimePassesForAnyPlayer) {
  eng::Player& other = audio->add_player();
  player->play(short_sound);
  audio->update(0.1);
  audio->set_suspended(true);
  other.play(short_sound);  // started while away, it waits as the rest does
  audio->update(5.0);
  EXPECT_TRUE(audio->mixed().empty());
  EXPECT_TRUE(player->busy());
  EXPECT_TRUE(other.busy());
  EXPECT_EQ(ends, 0);
  audio->set_suspended(false);
  audio->update(0.19);
  EXPECT_TRUE(player->busy()) << "it goes on where it stopped";
  audio->update(0.02);
  EXPECT_FALSE(player->busy());
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(other.busy());
  audio->update(0.1);
  EXPECT_FALSE(other.busy());
}

TEST_P(Players, AnEndCallbackMayStartTheNextSound) {
  player->on_end([this] {
    if (++ends == 1) player->play(short_sound);
  });
  player->play(short_sound);
  audio->update(0.31);
  EXPECT_TRUE(player->busy()) << "the second play started at the end of the first";
  audio->update(0.29);
  EXPECT_TRUE(player->busy());
  audio->update(0.02);
  EXPECT_FALSE(player->busy());
  EXPECT_EQ(ends, 2);
}

TEST_P(Players, EachPlayerKeepsItsOwnTime) {
  eng::Player& other = audio->add_player();
  player->play(short_sound);
  audio->update(0.2);
  other.play(short_sound);
  audio->update(0.11);
  EXPECT_FALSE(player->busy());
  EXPECT_TRUE(other.busy());
  audio->update(0.2);
  EXPECT_FALSE(other.busy());
}

INSTANTIATE_TEST_SUITE_P(Devices, Players, ::testing::Values(Audio::Device::Loopback, Audio::Device::Null),
                         [](const auto& p) {
                           return std::string(p.param == Audio::Device::Loopback ? "Loopback" : "Null");
                         });

// The loudest sample of the left channel in what the last update mixed.
float peak(const Audio& audio) {
  float loudest = 0.0f;
  const auto& mixed = audio.mixed();
  for (std::size_t i = 0; i < mixed.size(); i += 2) loudest = std::max(loudest, std::abs(mixed[i]));
  return loudest;
}

using Levels = SoundFiles;

TEST_F(Levels, TheLevelIsHeardInDecibels) {
  Audio audio(Audio::Device::Loopback);
  ASSERT_EQ(audio.device(), Audio::Device::Loopback);
  eng::Player& player = audio.add_player();
  const auto sound = audio.load_sound(path("long.ogg"));
  // Measured past the first moments, where the mixer ramps a new gain in.
  auto heard = [&](double db) {
    player.set_level_db(db);
    player.play(sound);
    audio.update(0.1);
    audio.update(0.2);
    return peak(audio);
  };
  const float full = heard(0.0);
  ASSERT_GT(full, 0.1f);
  for (double db : {-6.0, -12.34, -40.0}) {
    SCOPED_TRACE(db);
    EXPECT_NEAR(20.0 * std::log10(heard(db) / full), db, 0.01);
  }
  EXPECT_EQ(heard(-INFINITY), 0.0f);
}

TEST_F(Levels, APausedPlayerIsSilent) {
  Audio audio(Audio::Device::Loopback);
  eng::Player& player = audio.add_player();
  player.play(audio.load_sound(path("long.ogg")));
  audio.update(0.2);
  EXPECT_GT(peak(audio), 0.1f);
  player.set_paused(true);
  audio.update(0.05);
  audio.update(0.2);
  EXPECT_EQ(peak(audio), 0.0f);
}

}  // namespace
