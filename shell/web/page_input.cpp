#include "shell/web/page_input.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <string>

#include "shell/standins/sensor_keys.hpp"
#include "shell/web/key_names.hpp"

namespace web {

namespace {

int engineButton(unsigned short domButton) {
  switch (domButton) {
    case 0: return 0;
    case 2: return 1;
    case 1: return 2;
    default: return -1;
  }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto* self = static_cast<PageInput*>(user);
  engine::Input& in = self->input();
  in.touchSupported = true;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    // Browsers number fingers from 0 and reuse the numbers; the engine takes them as they are.
    const int id = static_cast<int>(t.identifier & 0x7fffffff);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: in.touchDown(id, self->toScreen(t.targetX, t.targetY)); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: in.touchMove(id, self->toScreen(t.targetX, t.targetY)); break;
      case EMSCRIPTEN_EVENT_TOUCHEND: in.touchUp(id); break;
      default: in.touchCancel(id); break;
    }
  }
  return EM_TRUE;  // no emulated mouse events, no page scroll or zoom
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* self = static_cast<PageInput*>(user);
  engine::Input& in = self->input();
  const engine::Vec2 p = self->toScreen(e->targetX, e->targetY);
  const int b = engineButton(e->button);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (b >= 0) self->fingers().press(in, b, p, e->ctrlKey, e->altKey);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (b >= 0) self->fingers().release(in, b);
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE: self->fingers().move(in, p); break;
    default: break;
  }
  return EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* user) {
  static_cast<PageInput*>(user)->input().wheel(wheelNotches(e->deltaY, e->deltaMode));
  return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  auto* self = static_cast<PageInput*>(user);
  engine::Input& in = self->input();
  const std::string name = keyName(e->code, e->key);
  // The sensor keys are the page's, not the browser's (F5 would reload it).
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && standins::sensorKey(self->device(), name)) return EM_TRUE;
  if (type == EMSCRIPTEN_EVENT_KEYUP) {
    if (!name.empty()) in.keyUp(name);
  } else {
    if (!name.empty()) in.keyDown(name);
    // The input's own key step deletes on "backspace"; what a key types is text.
    if (const engine::ScreenKeyboard* kb = in.keyboard(); kb && kb->active) {
      if (std::string text = typedText(e->key, e->ctrlKey, e->altKey, e->metaKey); !text.empty()) in.textInput(text);
    }
  }
  // The page keeps the keys it has a use for; the browser's own (reload, full screen, its
  // shortcuts with Ctrl or Meta) stay the browser's.
  const bool functionKey = name.size() >= 2 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]));
  return !name.empty() && !functionKey && !e->ctrlKey && !e->metaKey;
}

}  // namespace

PageInput* typingInto = nullptr;  // where the page's text field delivers

// clang-format off
// The page's hidden #keyboard field brings up a phone's own keyboard while the program's is
// open. Virtual keyboards deliver text as input events rather than keys; the field keeps one
// blank so that a backspace has something to delete, and is emptied back to it after each.
EM_JS(void, js_show_keyboard, (int show), {
  const field = document.getElementById("keyboard");
  if (!field) return;
  if (!field.maastoListening) {
    field.maastoListening = true;
    field.value = " ";
    field.addEventListener("input", (e) => {
      const text = e.inputType && e.inputType.startsWith("delete") ? "\b" : (e.data || "");
      field.value = " ";
      if (text) Module.ccall("maasto_page_text", null, ["string"], [text]);
    });
  }
  if (show) {
    field.value = " ";
    field.focus({ preventScroll: true });
  } else {
    field.blur();
  }
});
// clang-format on

void PageInput::attach(const char* canvas) {
  typingInto = this;
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
  // Up and move on the document, so a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
  emscripten_set_wheel_callback(canvas, this, EM_TRUE, onWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

void PageInput::showKeyboard(bool show) {
  if (show == keyboardShown_) return;
  keyboardShown_ = show;
  js_show_keyboard(show ? 1 : 0);
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void maasto_page_text(const char* text) {
  if (!web::typingInto || !text) return;
  engine::Input& in = web::typingInto->input();
  if (const engine::ScreenKeyboard* kb = in.keyboard(); kb && kb->active) in.textInput(text);
}
