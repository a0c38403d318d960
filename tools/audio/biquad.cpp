/*
 * Turns a filter design into coefficients divided by a0, then runs the difference equation sample
 * by sample over four stored values that only process() changes.
 */
#include "biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Angle {
  double cos_w, sin_w;
};

// At a rate of 48000, a freq of 30000 is cut to 23520.
Angle angle(double rate, double freq) {
  // Kept below Nyquist so a sweep that overshoots stays a valid filter.
  const double w = 2.0 * std::numbers::pi * std::min(freq, rate * 0.49) / rate;
  return {std::cos(w), std::sin(w)};
}

}  // namespace

// a0 must not be zero; the history starts at zero.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : _b0(b0 / a0), _b1(b1 / a0), _b2(b2 / a0), _a1(a1 / a0), _a2(a2 / a0) {}

Biquad Biquad::from_coefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
  return {b0, b1, b2, a0, a1, a2};
}

Biquad Biquad::lowpass(double rate, double freq, double q) {
  const auto [c, s] = angle(rate, freq);
  const double alpha = s / (2.0 * q);
  // At DC both coefficient sums come to 2 - 2c, so low frequencies pass at unity gain.
  return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::highpass(double rate, double freq, double q) {
  const auto [c, s] = angle(rate, freq);
  const double alpha = s / (2.0 * q);
  return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::bandpass(double rate, double freq, double q) {
  const auto [c, s] = angle(rate, freq);
  const double alpha = s / (2.0 * q);
  return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
}

void Biquad::retune(const Biquad& design) {
  _b0 = design._b0;
  _b1 = design._b1;
  _b2 = design._b2;
  _a1 = design._a1;
  _a2 = design._a2;
}

double Biquad::process(double x) {
  const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
  // The older slot is filled first; the other order would put x in both.
  _x2 = _x1;
  _x1 = x;
  _y2 = _y1;
  _y1 = y;
  return y;
}
