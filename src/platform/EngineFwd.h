#pragma once

// Declarations of the engine layer's main types, for headers that only name them (references,
// pointers, parameters): including this instead of the full headers keeps an engine edit from
// recompiling every file that merely mentions the engine.

namespace furrow {

// The run and its subsystems
class Engine;
class Clock;
class Scheduler;
class Physics;
class TweenRunner;
class Mixer;
class ServiceSet;
class AssetCatalog;
class InputState;
struct FrameTime;
struct ApplicationState;
struct ScreenState;
struct RandomState;

// Scenes, objects and components
class Scene;
class GameObject;
class Transform;
class Component;
class ComponentType;
class TypeRegistry;
class Collider;

// Assets
struct Asset;
struct Texture2D;
struct Sprite;
struct AudioClip;
struct RuntimeAnimatorController;

// Services
class AdNetwork;
class AnalyticsService;
class CrashReporter;
class HttpClient;
class PreferenceStore;

}  // namespace furrow
