#include "platform/Input.h"

#include "platform/Engine.h"
#include "platform/InputState.h"

namespace furrow {
namespace {
// Looked up on each call, so input follows whichever engine is current.
InputState& State() { return Engine::Current().input(); }
}  // namespace

float Input::GetAxis(std::string_view axis) { return State().Axis(axis); }
void Input::SetAxis(std::string_view axis, float value) { State().SetAxis(axis, value); }
bool Input::GetKey(KeyCode key) { return State().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return State().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().KeyUp(key); }
void Input::SetKey(KeyCode key, bool held) { State().SetKey(key, held); }
bool Input::GetButton(std::string_view button) { return State().Button(button); }
bool Input::GetButtonDown(std::string_view button) { return State().ButtonDown(button); }
bool Input::GetButtonUp(std::string_view button) { return State().ButtonUp(button); }
void Input::SetButton(std::string_view button, bool held) { State().SetButton(button, held); }
void Input::ReleaseAll() { State().ReleaseAll(); }

}  // namespace furrow
