#include "shell/desktop/sdl_input.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

SDL_Event keyDown(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event textInput(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

// One press of a key is one edit of the on-screen keyboard's text, whatever SDL sends for it.
TEST(SdlInput, OneBackspaceDeletesOneCharacter) {
  engine::Input in;
  desktop::SdlInput sdl;
  sdl.setScreen(100, 100, 1);
  engine::ScreenKeyboard& kb = in.openKeyboard("Kyy");
  sdl.handle(keyDown(SDLK_BACKSPACE), in);
  in.sample(1.0 / 60, 1.0f / 60);
  EXPECT_EQ(kb.text, "Ky");
  sdl.handle(keyDown(SDLK_a), in);
  sdl.handle(textInput("ä"), in);
  in.sample(2.0 / 60, 1.0f / 60);
  EXPECT_EQ(kb.text, "Kyä");
}

}  // namespace
