#pragma once
// Integrated loudness of a whole recording in LUFS, measured the ITU-R
// BS.1770 way: K-weighting (a high shelf for the head's effect and a high
// pass), mean square over 400 ms blocks that overlap by 75 %, an absolute
// gate at −70 LUFS and a relative gate 10 LU below the gated mean. Every
// channel counts with weight 1 (mono and stereo, no surround).
//
// It is for mastering the music to one loudness, so tracks chained by the
// game sound equally loud; it is no real-time meter.

#include "wave.h"

// −∞ when no block passes the gates (silence, or shorter than one block).
double integrated_loudness(const Wave& wave);
