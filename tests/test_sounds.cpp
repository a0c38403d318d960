/*
 * Synthesizes small audio files for tests and gives them a temporary directory to live in. The
 * tone writer pushes a sine wave piece by piece through the Vorbis encoder, whose packets gather
 * in an Ogg stream and reach the file as pages. The MP3 writer needs no encoder: it repeats one
 * constant frame. The functions share no state, and both writers report failure through their
 * return value.
 */
#include "test_sounds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace test_sounds {

namespace {

// With flush false, a page comes out only once libogg has gathered enough data for one; with flush
// true, whatever is pending is forced out. The page points into the stream's own memory, so it is
// written before the next call.
void write_pages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
  ogg_page page;
  while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

}  // namespace

bool write_ogg_tone(const std::filesystem::path& path, double seconds, double freq, double amp, int rate,
                    int channels) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
    // Only info has been set up at this point, so it is all there is to clear.
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  // Vorbis audio must begin on a fresh page, so the headers are flushed before any audio packet
  // goes in.
  write_pages(stream, out, true);

  // Hands the encoder what it has been given so far and writes the pages it
  // makes of it.
  auto encode = [&](long frames) {
    vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        write_pages(stream, out, false);
      }
    }
  };
  const long total = std::lround(seconds * rate);
  constexpr long PIECE = 1024;
  for (long at = 0; at < total; at += PIECE) {
    // The last piece may be shorter: one second at 44100 Hz is 43 pieces of 1024 frames and one of
    // 68.
    const long n = std::min(PIECE, total - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (long i = 0; i < n; ++i) {
      // Time counts from the start of the tone, not of the piece, which keeps the wave continuous
      // across pieces.
      const double t = static_cast<double>(at + i) / rate;
      const auto v = static_cast<float>(amp * std::sin(2.0 * std::numbers::pi * freq * t));
      for (int c = 0; c < channels; ++c) buffer[c][i] = v;
    }
    encode(n);
  }
  encode(0);  // no more frames: the end of the stream
  write_pages(stream, out, true);

  // Torn down in reverse order of set-up, as the block refers to dsp and dsp to info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return static_cast<bool>(out);
}

bool write_silent_mp3(const std::filesystem::path& path, int frames) {
  // MPEG-1 layer III, no CRC, 128 kbit/s, 44.1 kHz, no padding, mono: every
  // frame is 144 × 128000 / 44100 = 417 bytes. All-zero side information
  // and main data decode to silence.
  constexpr unsigned char HEADER[4] = {0xFF, 0xFB, 0x90, 0xC0};
  constexpr std::size_t FRAME_BYTES = 417;
  std::vector<char> frame(FRAME_BYTES, 0);
  std::copy(std::begin(HEADER), std::end(HEADER), frame.begin());
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < frames; ++i) out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
  // If the file did not open, the writes above did nothing and this gives false.
  return static_cast<bool>(out);
}

TempDir::TempDir() {
  std::random_device seed;
  const auto base = std::filesystem::temp_directory_path();
  // create_directory returns false for a directory that already exists, so another number is drawn
  // until the directory is newly made.
  do {
    _path = base / ("vq-sound-" + std::to_string(seed()));
  } while (!std::filesystem::create_directory(_path));
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace test_sounds
