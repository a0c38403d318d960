#pragma once
// The twelve home notes: one struck-bar instrument (marimba-like) climbing a
// C major scale from C5 to G6, so that tiles reaching home one after another
// play a rising melody. Note 0 ships as home_01.ogg, note 11 as home_12.ogg.

#include "wave.h"

inline constexpr int HOME_NOTES = 12;

// The finished mono clip at SOUND_RATE, ready to encode.
Wave render_home_note(int index);
