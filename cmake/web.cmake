# The web build: the same libraries and program compiled to WebAssembly by
# Emscripten (emcmake, with the libraries tools/build-web-deps makes in
# build-web/deps/prefix), run by a page on WebGL2. tools/run-web configures
# it in build-web/ and builds the page into build-web/dist/.
#
# Here: the system parts the engine's libraries stand on in a browser, and
# the flags every object and the program share. The page itself (its data
# files, index.html) is made in src/app/.

# nlohmann-json reports a damaged save file by throwing; Emscripten leaves
# C++ exceptions off unless asked, on compiling and on linking alike.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Emscripten's SDL 1 emulation stays out: SDL2 comes from the prefix.
add_link_options(-sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1)

# The GL API: GLES 3.0 over a WebGL2 context and nothing older, with the
# ES 3 calls that WebGL2 lacks emulated; SDL makes its context through EGL.
add_library(system_gl INTERFACE)
target_link_options(system_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1 -lEGL -lGL)
add_library(system::gl ALIAS system_gl)

# Emscripten's own OpenAL, playing through WebAudio.
add_library(system_openal INTERFACE)
target_link_options(system_openal INTERFACE -lopenal)
add_library(system::openal ALIAS system_openal)

# Ogg Vorbis through stb_vorbis (in the prefix's stb); the music is Ogg, so
# no MP3 decoder is built.
add_library(system_sound_files INTERFACE)
target_link_libraries(system_sound_files INTERFACE PkgConfig::STB)
add_library(system::sound_files ALIAS system_sound_files)
