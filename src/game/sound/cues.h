#pragma once
// The game's one-shot sounds in one table: SOUNDS, the files Sfx loads
// (assets/audio/<name>.ogg), and the cues, each a way the game plays one of
// them: the sound, its level and how far its pitch may stray. Callers play
// a cue (Sfx::play(cues::CLICK)), never a name, so every level lives here
// and a cue that names no listed sound does not compile.
//
// Not here: the home notes (Sfx::home), the music, or when a cue sounds.

#include <algorithm>
#include <array>
#include <string_view>

// The one-shot sounds, each assets/audio/<name>.ogg.
inline constexpr std::array<std::string_view, 18> SOUNDS{
    "click", "hover",   "back",   "toggle", "confirm", "slide", "slide2", "slide3", "bump",
    "lift",  "shuffle", "whoosh", "drop",   "solve",   "star",  "record", "peek",   "sparkle"};

struct Cue {
  // Only at compile time, so that a sound missing from SOUNDS stops the build.
  consteval Cue(std::string_view sound_name, double level, double pitch_spread = 0.04)
      : sound(listed(sound_name)), volume(level), detune(pitch_spread) {}

  // The same sound and spread at another level.
  constexpr Cue at(double level) const {
    Cue louder = *this;
    louder.volume = level;
    return louder;
  }

  std::string_view sound;  // one of SOUNDS
  double volume;           // times the player's effects volume
  double detune;           // the pitch strays at random within ± this share

 private:
  static consteval std::string_view listed(std::string_view name) {
    if (std::find(SOUNDS.begin(), SOUNDS.end(), name) == SOUNDS.end()) throw "no such sound in SOUNDS";
    return name;
  }
};

namespace cues {

// The interface.
inline constexpr Cue HOVER{"hover", 0.2};
inline constexpr Cue CLICK{"click", 0.5};
inline constexpr Cue SLIDER_LET_GO{"click", 0.6};
inline constexpr Cue TOGGLE{"toggle", 0.5};
inline constexpr Cue CONFIRM{"confirm", 0.6};
inline constexpr Cue CONFIRM_YES{"confirm", 0.5};
inline constexpr Cue BACK{"back", 0.5};
inline constexpr Cue PEEK{"peek", 0.5};
// The solved sheet: each star rises in pitch (the caller's), so none strays.
inline constexpr Cue STAR{"star", 0.6, 0.0};
inline constexpr Cue RECORD{"record", 0.6};

// Play.
inline constexpr Cue WHOOSH{"whoosh", 0.4};
inline constexpr Cue LIFT{"lift", 0.6};
inline constexpr Cue SHUFFLE{"shuffle", 0.55};
inline constexpr Cue BUMP{"bump", 0.35};
// A slide's three sounds in turn; a run of tiles plays louder (Cue::at).
inline constexpr std::array<Cue, 3> SLIDES{Cue{"slide", 0.5, 0.06}, Cue{"slide2", 0.5, 0.06},
                                           Cue{"slide3", 0.5, 0.06}};
inline constexpr Cue DROP{"drop", 0.8};
inline constexpr Cue SOLVE{"solve", 0.8};
inline constexpr Cue SPARKLE{"sparkle", 0.35};
// A hint appearing on its tile: a softer sparkle.
inline constexpr Cue HINT{"sparkle", 0.25};

// The menu's attract loop, quieter than play.
inline constexpr Cue DEMO_LIFT{"lift", 0.25};
inline constexpr Cue DEMO_SHUFFLE{"shuffle", 0.3};
inline constexpr Cue DEMO_SLIDE{"slide", 0.2, 0.08};
inline constexpr Cue DEMO_SOLVE{"solve", 0.35};

}  // namespace cues
