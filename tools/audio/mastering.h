#pragma once
// The last steps every generated sound goes through before encoding: cut
// the silence at its ends, fade its edges so it starts and stops without a
// click, and set its level, by peak for the one-shots or by integrated
// loudness for the music.
//
// Each step works on a whole Wave in place; none of them resamples or
// changes the channel count.

#include "wave.h"

// Adds 'part' into 'sum' sample by sample, lengthening 'sum' as needed; an
// empty 'sum' takes the part's rate and channel count.
void mix_into(Wave& sum, const Wave& part);
// Multiplies every sample by the factor that 'db' decibels name.
void apply_gain(Wave& wave, double db);
// Scales so the largest sample sits at 'peak_db' dBFS; a silent wave stays silent.
void scale_to_peak(Wave& wave, double peak_db);
// Drops the frames before the first and after the last sample louder than
// 'threshold_db' relative to the wave's own peak, so a quiet render is
// trimmed like a loud one.
void trim_silence(Wave& wave, double threshold_db);
// Raised-cosine fades over the first 'in' and the last 'out' seconds; the
// first and last samples become exactly zero.
void fade_edges(Wave& wave, double in, double out);
// Brings the integrated loudness to 'target_lufs'; returns the loudness it had.
double normalize_loudness(Wave& wave, double target_lufs);
// Keeps every sample below 'ceiling_db' dBFS with a look-ahead gain that
// falls before a peak and recovers over 'release' seconds, so loud moments
// are turned down instead of clipped. Returns the deepest reduction in dB.
double limit_peaks(Wave& wave, double ceiling_db, double release);
// The finish every one-shot gets: silence cut from its ends, at most
// 'max_seconds' long (a longer tail fades out in its last quarter second),
// edges faded in 2 ms and out in 15 ms, its peak set to 'peak_db', and
// 2 ms of silence in front for the encoder's sake.
void finish_one_shot(Wave& clip, double peak_db, double max_seconds);
