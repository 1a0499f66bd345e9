/*
 * Reads the current engine's frame time, looked up again on each call, so nothing is cached here.
 */
#include "platform/Time.h"

#include "platform/Engine.h"

namespace furrow {
namespace {
// Hands out a reference, so SetTimeScale changes the engine's own record.
FrameTime& Now() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return Now().deltaTime; }
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
double Time::time() { return Now().time; }
double Time::unscaledTime() { return Now().unscaledTime; }
float Time::timeScale() { return Now().timeScale; }
void Time::SetTimeScale(float scale) { Now().timeScale = scale; }
float Time::fixedDeltaTime() { return Now().fixedDeltaTime; }
long long Time::frameCount() { return Now().frameCount; }

}  // namespace furrow
