#pragma once
// The building blocks the sound recipes are made of, each mixed into a mono
// clip at a given time: a struck tone (a sum of decaying partials, optionally
// bending in pitch, as for bells, bars, knocks and thumps) and a hiss (noise
// through a filter whose frequency sweeps, as for slides, whooshes and air).
//
// They only add into the clip, growing it as needed; levels, edges and
// trimming are left to mastering.h.

#include "noise.h"
#include "wave.h"

#include <span>

inline constexpr int SOUND_RATE = 44100;

// An empty mono clip at SOUND_RATE.
Wave make_clip();

// One partial of a struck tone: its frequency as a multiple of the tone's,
// its relative amplitude and the time in seconds in which it decays by 1/e.
struct Partial {
  double ratio;
  double gain;
  double decay;
};

struct Strike {
  double at = 0.0;          // start, seconds
  double freq = 440.0;      // settled fundamental, Hz
  double level = 1.0;       // linear amplitude of a partial of gain 1
  double attack = 0.002;    // rise time, seconds
  double bend = 1.0;        // the pitch starts at freq × bend ...
  double bend_time = 0.02;  // ... and moves toward freq with this time constant
};

// Every partial starts at phase zero, so the tone begins on a zero crossing.
void add_strike(Wave& clip, const Strike& strike, std::span<const Partial> partials);

struct Hiss {
  enum class Filter { lowpass, bandpass, highpass };
  double at = 0.0;        // start, seconds
  double length = 0.1;    // seconds, fades included
  double attack = 0.005;  // raised-cosine rise
  double release = 0.05;  // raised-cosine fall at the end
  double from_hz = 1000;  // filter frequency at the start ...
  double to_hz = 1000;    // ... and at the end, moving exponentially
  double q = 0.7;
  double level = 1.0;
  Filter filter = Filter::bandpass;
  // 0 … 1: how much the level flutters, as a surface catching and letting
  // go; 0 is an even hiss.
  double roughness = 0.0;
};

void add_hiss(Wave& clip, const Hiss& hiss, Noise& noise);
