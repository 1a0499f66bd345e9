#include "platform/PlayerPrefs.h"

#include "platform/Engine.h"
#include "platform/Services.h"

namespace furrow {

void PlayerPrefs::Use(PreferenceStore* store) { Engine::Current().services().Install(store); }

PreferenceStore& PlayerPrefs::Store() { return Engine::Current().services().preferences(); }

int PlayerPrefs::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return Store().GetString(key, def);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace furrow
