#pragma once
// Sound files made at run time for the audio tests, so they depend on no
// asset of the game: short Ogg Vorbis tones and silent MP3 files, written
// into a temporary directory that is removed with its owner.

#include <filesystem>

namespace test_sounds {

// Writes a sine tone of seconds at freq Hz and linear amplitude amp as Ogg
// Vorbis; false when it could not be written.
bool write_ogg_tone(const std::filesystem::path& path, double seconds, double freq = 440.0, double amp = 0.5,
                    int rate = 44100, int channels = 1);

// Writes frames MPEG-1 layer III frames of silence (1152 samples each, mono,
// 44.1 kHz); false when it could not be written.
bool write_silent_mp3(const std::filesystem::path& path, int frames);

// A fresh directory under the system's temporary one, removed with its contents
// when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace test_sounds
