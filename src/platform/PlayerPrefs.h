#pragma once
#include <string>

#include "platform/PreferenceStore.h"

namespace furrow {

/// The static preference calls the game makes, forwarded to the running engine's store.
class PlayerPrefs {
public:
    /// Installs the running engine's store; nullptr puts back its in-memory one.
    static void Use(PreferenceStore* store);
    /// The installed store, or the engine's in-memory one when none is installed.
    static PreferenceStore& Store();

    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Flushes pending changes to disk now.
    static void Save();
};

}  // namespace furrow
