/*
 * Forwards each call to the screen state of whichever engine Engine::Current() returns at that
 * moment, so nothing is kept here from one call to the next.
 */
#include "platform/Screen.h"

#include "platform/Engine.h"

namespace furrow {
namespace {
ScreenState& State() { return Engine::Current().screen(); }
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { State().sleepTimeout = timeout; }

}  // namespace furrow
