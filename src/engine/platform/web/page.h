#pragma once
// page: what the web build's window and device learn from the browser page
// they run in, and ask of it: the page's side is browser.js. The window's
// sizes and the canvas's pixels come through Emscripten's html5.h; these
// are the rest.
//
// Only in the web build; not the page's loop or storage (web_launch.cpp).

extern "C" {

// The parts of the screen under a notch, rounded corners or the system's
// bars, as insets from the page's edges in CSS pixels: top, right, bottom,
// left (the browser's env(safe-area-inset-*); zeros on a desktop).
void vq_page_safe_insets(float* insets);
// The device has a touch screen.
int vq_page_touch_screen();
// The browser can vibrate the device: a touch screen's device whose browser
// has navigator.vibrate (a desktop browser has it too, with nothing to move).
int vq_page_can_vibrate();
void vq_page_vibrate(int ms);
}
