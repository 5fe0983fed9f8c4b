#include "shell/desktop/sdl_input.hpp"

#include <cctype>

namespace desktop {

namespace {
// Fingers of the mouse gestures, apart from any real touch screen's.
constexpr int kGestureFinger0 = 9000, kGestureFinger1 = 9001;
}  // namespace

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

engine::Vec2 mirrored(engine::Vec2 p, Mirror m, int w, int h) {
  switch (m) {
    case Mirror::Point: return {static_cast<float>(w) - p.x, static_cast<float>(h) - p.y};
    case Mirror::Horizontal: return {static_cast<float>(w) - p.x, p.y};
    case Mirror::None: break;
  }
  return p;
}

bool SdlInput::handle(const SDL_Event& e, engine::Input& in) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // fingers come as touches
      engine::Vec2 p = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      SDL_Keymod mod = SDL_GetModState();
      Mirror m = (mod & KMOD_CTRL) ? Mirror::Point : (mod & KMOD_ALT) ? Mirror::Horizontal : Mirror::None;
      if (e.button.button == SDL_BUTTON_LEFT && m != Mirror::None) {
        gesture_ = m;
        in.touchDown(kGestureFinger0, p);
        in.touchDown(kGestureFinger1, mirrored(p, m, w_, h_));
        return true;
      }
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      in.mouseDown(b, p);
      return true;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      if (e.button.button == SDL_BUTTON_LEFT && gesture_ != Mirror::None) {
        gesture_ = Mirror::None;
        in.touchUp(kGestureFinger0);
        in.touchUp(kGestureFinger1);
        return true;
      }
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      in.mouseUp(b);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      engine::Vec2 p = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (gesture_ != Mirror::None) {
        in.touchMove(kGestureFinger0, p);
        in.touchMove(kGestureFinger1, mirrored(p, gesture_, w_, h_));
      } else {
        in.mouseMove(p);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      in.wheel(notches);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      in.touchSupported = true;
      engine::Vec2 p{e.tfinger.x * static_cast<float>(w_), (1 - e.tfinger.y) * static_cast<float>(h_)};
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
