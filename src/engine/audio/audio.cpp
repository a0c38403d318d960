#include "audio/audio.h"

#include <cmath>

#include "audio/al_context.h"
#include "audio/al_voice.h"
#include "audio/null_voice.h"
#include "audio/sound.h"

namespace eng {

namespace {

// Time is mixed or counted in slices this small so that a long update (a
// test jumping a second ahead, a slow frame) still refills every stream
// between slices and delivers each end at the slice it happened in.
constexpr int SLICE_FRAMES = 1024;

}  // namespace

Audio::Audio(Device wanted) {
  if (wanted == Device::Output) _context = AlContext::open_output();
  if (wanted == Device::Loopback) _context = AlContext::open_loopback(RATE);
  if (_context) {
    _device = wanted;
    _name = _context->name();
  } else {
    _device = Device::Null;
    _name = "null";
  }
}

Audio::~Audio() {
  // The players' sources go before the device they were made on.
  if (_context) _context->make_current();
  _players.clear();
}

Player& Audio::add_player() {
  std::unique_ptr<Voice> voice;
  if (_context)
    voice = std::make_unique<AlVoice>(_context);
  else
    voice = std::make_unique<NullVoice>();
  _players.push_back(std::make_unique<Player>(std::move(voice)));
  return *_players.back();
}

std::shared_ptr<const Sound> Audio::load_sound(const std::filesystem::path& path) const {
  return Sound::load(path, _context);
}

void Audio::set_suspended(bool suspended) {
  if (suspended == _suspended) return;
  _suspended = suspended;
  if (_device == Device::Output) _context->set_paused(suspended);
}

void Audio::update(double seconds) {
  _mixed.clear();
  if (_suspended) return;
  if (_context) _context->make_current();
  if (_device == Device::Output || !(seconds > 0.0)) {
    check_players();
    return;
  }
  const double exact = seconds * RATE + _carry;
  auto frames = static_cast<long long>(std::floor(exact));
  _carry = exact - static_cast<double>(frames);
  while (frames > 0) {
    const int slice = frames < SLICE_FRAMES ? static_cast<int>(frames) : SLICE_FRAMES;
    step(slice);
    frames -= slice;
  }
}

void Audio::step(int frames) {
  if (_device == Device::Loopback) {
    const std::size_t at = _mixed.size();
    _mixed.resize(at + 2 * static_cast<std::size_t>(frames));
    _context->render(_mixed.data() + at, frames);
  } else {
    const double seconds = static_cast<double>(frames) / RATE;
    for (auto& player : _players) player->advance(seconds);
  }
  check_players();
}

void Audio::check_players() {
  // Callbacks run after every player is checked, so a callback that starts
  // another sound cannot be mistaken for an end in the same pass.
  std::vector<Player*> ended;
  for (auto& player : _players)
    if (player->update()) ended.push_back(player.get());
  for (Player* player : ended)
    if (player->_on_end) player->_on_end();
}

}  // namespace eng
