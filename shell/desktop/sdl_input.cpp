/*
 * Translates SDL window events into calls on the engine's input. Mouse events go through the
 * shared finger helper, which can turn a drag into a two-finger gesture, while real touches, keys
 * and text go straight in. Positions become pixels with y up, so setScreen must be called before
 * the first event and again whenever the size or scale changes.
 */
#include "shell/desktop/sdl_input.hpp"

#include <cctype>

namespace desktop {

// SDL gives names such as "Left Shift" or "Keypad 5". Lower-casing makes the first "left shift",
// and the second becomes "[5]" once the 7 characters of "keypad " are cut.
std::string keyName(SDL_Keycode key) {
  std::string n = SDL_GetKeyName(key);
  for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.rfind("keypad ", 0) == 0) {
    std::string k(1, '[');
    k.append(n, 7, std::string::npos);
    k.push_back(']');
    return k;
  }
  if (n == "left alt" || n == "right alt" || n == "left ctrl" || n == "right ctrl" || n == "left shift" ||
      n == "right shift")
    return n;
  if (n == "enter") return "return";
  return n;
}

namespace {
// Left is 0 and right is 1. The middle button and any extra ones all become 2.
int engineButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; }
}  // namespace

bool SdlInput::handle(const SDL_Event& e, engine::Input& in) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // SDL also sends made-up mouse events for touches. Taking them too would count each finger
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // fingers come as touches
      const SDL_Keymod mod = SDL_GetModState();
      fingers_.press(in, engineButton(e.button.button), toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0);
      return true;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      fingers_.release(in, engineButton(e.button.button));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      fingers_.move(in, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEWHEEL: {
      float notches = e.wheel.preciseY;
      // With flipped scrolling SDL reports the opposite sign, so this restores the usual
      // direction.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      in.wheel(notches);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      in.touchSupported = true;
      // SDL gives finger positions as 0 to 1 with y down. On a 1000x2000 screen (0.5, 0.25)
      // becomes (500, 1500).
      engine::Vec2 p{e.tfinger.x * static_cast<float>(w_), (1 - e.tfinger.y) * static_cast<float>(h_)};
      // SDL's finger id has 64 bits. Keeping the low 31 makes an int that is never negative.
      int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      if (e.type == SDL_FINGERDOWN) in.touchDown(id, p);
      else if (e.type == SDL_FINGERMOTION) in.touchMove(id, p);
      else in.touchUp(id);
      return true;
    }
    case SDL_KEYDOWN:
      in.keyDown(keyName(e.key.keysym.sym));
      return true;
    case SDL_KEYUP:
      in.keyUp(keyName(e.key.keysym.sym));
      return true;
    case SDL_TEXTINPUT:
      in.textInput(e.text.text);
      return true;
    default: return false;
  }
}

}  // namespace desktop
