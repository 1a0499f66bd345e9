#pragma once
#include <string>

#include "platform/Fnv1a.h"

namespace furrow {

class Engine;
class PreferenceStore;

/// The game's state as one canonical text: the store (every key and value), the loaded scenes
/// and the active one, then every live object in walk order with its path, activeSelf and world
/// position (to the millimetre), and under it each registered field of its components as the
/// scenario scripts show them. Two runs that played the same game give the same text.
std::string StateText(const Engine& engine, const PreferenceStore& store);

/// "state hash: 0123456789abcdef", the line a recorded window run and a replay end with.
std::string StateHashLine(const std::string& stateText);

}  // namespace furrow
