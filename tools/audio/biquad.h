#pragma once
// Biquad: one second-order IIR filter section (direct form I) with the usual
// audio-cookbook designs. The sound recipes shape noise and tones with it;
// the loudness meter gives its K-weighting stages as raw coefficients.
//
// Coefficients can be replaced while a signal runs (a sweeping filter keeps
// its state and only changes its response); it filters one channel.

class Biquad {
 public:
  static Biquad lowpass(double rate, double freq, double q = 0.7071);
  static Biquad highpass(double rate, double freq, double q = 0.7071);
  // Unity gain at the centre frequency.
  static Biquad bandpass(double rate, double freq, double q);
  // A design given by its transfer function b0 + b1 z⁻¹ + b2 z⁻² over a0 + a1 z⁻¹ + a2 z⁻².
  static Biquad from_coefficients(double b0, double b1, double b2, double a0, double a1, double a2);

  // Takes another design's response and keeps this filter's memory.
  void retune(const Biquad& design);
  double process(double x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

  double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;  // normalised by a0
  double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};
