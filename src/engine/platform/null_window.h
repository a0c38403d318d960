#pragma once
// NullWindow: a Window with nothing behind it, so the frame loop, the
// interface and the game controller run scripted frames with no window
// system or GPU (tests, command-line tools). Its size, content scale, safe
// area, touch screen, visibility, focus and refresh rate are whatever the
// script sets; input is what the script pushes; present only counts frames.
//
// Not a GL context: code that draws needs a real window or the renderer's
// headless context.

#include "platform/window.h"

#include <algorithm>
#include <deque>
#include <string>

namespace eng {

class NullWindow final : public Window {
 public:
  explicit NullWindow(glm::ivec2 size = {720, 1280}) : _size(size) {}

  // Input the next poll_events hands out, in order.
  void push(const InputEvent& event) { _queued.push_back(event); }
  void set_content_scale(float scale) { _scale = scale; }
  // Zero width: the whole window (the default).
  void set_safe_area(glm::vec4 area) { _safe = area; }
  void set_touch_screen(bool touch) { _touch = touch; }
  void set_visible(bool visible) { _visible = visible; }
  void set_focused(bool focused) { _focused = focused; }
  void set_refresh_rate(double hz) { _refresh = hz; }
  // As the window system does when the window is shown or uncovered.
  void ask_redraw() { ++_redraws; }
  int presented() const { return _presented; }

  glm::ivec2 size() const override { return _size; }
  void set_size(glm::ivec2 size) override;
  glm::ivec2 position() const override { return _position; }
  void set_position(glm::ivec2 position) override { _position = position; }
  glm::ivec2 pixel_size() const override;
  float content_scale() const override { return _scale; }
  glm::vec4 safe_area() const override;
  bool touch_screen() const override { return _touch; }
  void set_fullscreen(bool on) override { _fullscreen = on; }
  bool fullscreen() const override { return _fullscreen; }
  Placement placement() const override { return {_position, _size}; }
  bool visible() const override { return _visible; }
  bool focused() const override { return _focused; }
  double refresh_rate() const override { return _refresh; }
  int redraws_asked() const override { return _redraws; }
  void make_current() override {}
  void present() override { ++_presented; }
  void poll_events(std::vector<InputEvent>& out) override;
  // Returns at once: a script has no time to wait for. It notes how many
  // waits were asked for and the longest.
  void wait_events(double seconds) override {
    ++_waits;
    _longest_wait = std::max(_longest_wait, seconds);
  }
  // Keeps the text, as a clipboard would, for the caller to read.
  bool copy_to_clipboard(const std::string& text) override {
    _clipboard = text;
    return true;
  }
  const std::string& clipboard() const { return _clipboard; }
  bool has_events() override { return !_queued.empty(); }
  int waits() const { return _waits; }
  double longest_wait() const { return _longest_wait; }

 private:
  glm::ivec2 _size;
  glm::ivec2 _position{0, 0};
  float _scale = 1.0f;
  glm::vec4 _safe{0.0f};
  bool _touch = false;
  bool _fullscreen = false;
  bool _visible = true;
  bool _focused = true;
  double _refresh = 0.0;
  int _redraws = 0;
  int _waits = 0;
  double _longest_wait = 0.0;
  int _presented = 0;
  std::string _clipboard;
  std::deque<InputEvent> _queued;
};

}  // namespace eng
