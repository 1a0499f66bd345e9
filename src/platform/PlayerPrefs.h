#pragma once
#include <string>

#include "platform/PreferenceStore.h"

namespace furrow {

/// The static preference calls the game makes, forwarded to the store the engine installed.
class PlayerPrefs {
public:
    /// Installs the engine's store; nullptr uninstalls. The store must outlive its installation.
    static void Use(PreferenceStore* store);
    /// The installed store, or an in-memory fallback when none is installed.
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
