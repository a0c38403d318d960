// The web toolchain's smoke test: one page that uses, through the libraries
// tools/build-web-deps builds, what the game needs of a browser. It opens a
// WebGL2 context through SDL, clears it to CLEAR every frame, shapes a line
// with HarfBuzz in a font from the preloaded data file, decodes an Ogg sound
// with stb_vorbis and plays it through Emscripten's OpenAL, keeps a file in
// IndexedDB across page loads, grows the heap, and logs every key, pointer
// and touch SDL hands it. Each fact is one console line that
// tools/web-smoke/drive.mjs checks; this program judges nothing itself.
//
// Not the game's platform layer: only proof that the toolchain carries it.

#include <AL/al.h>
#include <AL/alc.h>
#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// keep_file.js: counts the page loads in a file kept in IndexedDB.
extern "C" void smoke_keep_file(const char* path);

namespace {

// The colour the screen is cleared to; drive.mjs looks for it.
constexpr float CLEAR[3] = {0.2f, 0.4f, 0.8f};
constexpr const char* LINE = "Varlo Quendra 15";
constexpr const char* FONT = "/assets/fonts/Rubik.ttf";
constexpr const char* SOUND = "/assets/audio/click.ogg";
constexpr const char* SAVE = "/save/smoke.txt";

struct Smoke {
  SDL_Window* window = nullptr;
  ALuint source = 0;
  bool sound_heard = false;
};

bool open_window(Smoke& s) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    std::printf("FAIL sdl %s\n", SDL_GetError());
    return false;
  }
  // What the game's window asks for on the web: GLES 3.0, which is WebGL2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // A tap then arrives as a touch alone, told apart from a click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  s.window = SDL_CreateWindow("smoke", 0, 0, 640, 480, SDL_WINDOW_OPENGL);
  if (!s.window || !SDL_GL_CreateContext(s.window)) {
    std::printf("FAIL window %s\n", SDL_GetError());
    return false;
  }
  std::printf("gl %s | %s\n", glGetString(GL_VERSION), glGetString(GL_SHADING_LANGUAGE_VERSION));
  std::printf("video driver %s\n", SDL_GetCurrentVideoDriver());
  return true;
}

void shape_line() {
  FT_Library ft = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&ft) != 0 || FT_New_Face(ft, FONT, 0, &face) != 0) {
    std::printf("FAIL font %s\n", FONT);
    return;
  }
  FT_Set_Char_Size(face, 0, 32 * 64, 72, 72);
  hb_font_t* font = hb_ft_font_create_referenced(face);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, LINE, -1, 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  unsigned missing = 0;
  long advance = 0;
  for (unsigned i = 0; i < count; ++i) {
    missing += glyphs[i].codepoint == 0;
    advance += positions[i].x_advance;
  }
  std::printf("glyphs %u missing %u advance %ld px\n", count, missing, advance / 64);
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  FT_Done_FreeType(ft);
}

void play_sound(Smoke& s) {
  int channels = 0, rate = 0;
  short* samples = nullptr;
  const int frames = stb_vorbis_decode_filename(SOUND, &channels, &rate, &samples);
  if (frames <= 0) {
    std::printf("FAIL ogg %s\n", SOUND);
    return;
  }
  std::printf("ogg %d channels %d Hz %d frames\n", channels, rate, frames);
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    std::printf("FAIL openal device\n");
    std::free(samples);
    return;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
               frames * channels * static_cast<int>(sizeof(short)), rate);
  std::free(samples);
  alGenSources(1, &s.source);
  alSourcei(s.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(s.source, AL_LOOPING, AL_TRUE);
  alSourcePlay(s.source);
  std::printf("openal %s, error %d\n", alcGetString(device, ALC_DEVICE_SPECIFIER), alGetError());
}

// The browser lets audio run only after a user gesture; the source's play
// position moving shows that sound is really being played.
void listen(Smoke& s) {
  if (s.sound_heard || !s.source) return;
  ALint offset = 0;
  alGetSourcei(s.source, AL_SAMPLE_OFFSET, &offset);
  if (offset <= 0) return;
  s.sound_heard = true;
  std::printf("openal playing, offset %d\n", offset);
}

// The block goes to JavaScript, so the compiler cannot leave it out.
void grow_heap() {
  constexpr std::size_t SIZE = 64u << 20;
  const int before = EM_ASM_INT({ return HEAP8.length >> 20; });
  char* block = static_cast<char*>(std::malloc(SIZE));
  if (!block) {
    std::printf("FAIL heap %zu bytes\n", SIZE);
    return;
  }
  std::memset(block, 1, SIZE);
  const int after = EM_ASM_INT({ return HEAP8[$0 + $1 - 1] ? HEAP8.length >> 20 : 0; }, block, SIZE);
  std::free(block);
  std::printf("heap %d MiB -> %d MiB\n", before, after);
}

void log_event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      std::printf("key down %s\n", SDL_GetKeyName(e.key.keysym.sym));
      break;
    case SDL_MOUSEBUTTONDOWN:
      std::printf("pointer down %d %d button %d\n", e.button.x, e.button.y, e.button.button);
      break;
    case SDL_FINGERDOWN:
      std::printf("touch down %.2f %.2f\n", e.tfinger.x, e.tfinger.y);
      break;
    default:
      break;
  }
}

void frame(void* arg) {
  Smoke& s = *static_cast<Smoke*>(arg);
  for (SDL_Event e; SDL_PollEvent(&e);) log_event(e);
  listen(s);
  glClearColor(CLEAR[0], CLEAR[1], CLEAR[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(s.window);
}

}  // namespace

int main() {
  static Smoke s;
  if (!open_window(s)) return 1;
  shape_line();
  play_sound(s);
  smoke_keep_file(SAVE);
  grow_heap();
  std::printf("ready\n");
  emscripten_set_main_loop_arg(frame, &s, 0, false);
  return 0;
}
