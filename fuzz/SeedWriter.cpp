// Writes the fuzz targets' starting inputs that the repository does not hold as files: house-ad
// feeds built the way the tests build them, small images from the tests' encoder, one small scene
// per component type found in the shipped scenes, and dictionaries of the scenes' keys and type
// names and of the script command words.
// Usage: furrow_fuzz_seeds CONTENT_DIR OUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ScriptLine.h"
#include "platform/Application.h"
#include "support/HouseAdFeeds.h"
#include "support/TestImages.h"

namespace fs = std::filesystem;
using namespace furrow::test;

namespace {
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void WriteFeeds(const fs::path& dir) {
    const std::string self = furrow::ApplicationState::kIdentifier;
    const std::map<std::string, std::string> feeds = {
        {"empty.xml", Feed("")},
        {"sections.xml", Feed(Section("bannericonads", Ad("com.other.one", "https://store/one", "/files/a.png") +
                                                           Ad("", "https://store/two", "/files/a.png")) +
                              Section("bannerrectads", Ad("rect", "https://store/rect", "/files/c.jpg")) +
                              Section("interstitialads", Ad(self, "https://store/self", "/files/a.png") +
                                                             Ad("com.other.one", "https://store/one", "/files/b.jpg")))},
        {"untidy.xml", Feed(Section("bannericonads", "text<!-- note -->" + Ad("a", "kept", "i") + "<other/>more<ad/>" +
                                                         "<ad><identifier>x</identifier><imagelink>i</imagelink></ad>"))},
        {"mixed-text.xml",
         Feed(Section("interstitialads", "<ad><identifier>com.furrow<b>.farm</b></identifier><storelink><![CDATA[self]]>"
                                         "</storelink><imagelink>i</imagelink></ad>" + Ad(self + " ", "spaced", "i")))},
    };
    for (const auto& [name, text] : feeds) Write(dir / name, text);
}

void WriteImages(const fs::path& dir) {
    Write(dir / "small.png", PngImage(8, 8));
    Write(dir / "wide.png", PngImage(33, 2));
    Write(dir / "small.jpg", JpegImage(8, 8));
    Write(dir / "odd.jpg", JpegImage(17, 5));
    Write(dir / "header-only.png", PngHeaderOnly(4096, 4096));
}

void CollectComponents(const nlohmann::json& object, std::map<std::string, nlohmann::json>& byType) {
    if (auto it = object.find("components"); it != object.end() && it->is_array())
        for (const auto& component : *it)
            if (component.contains("type") && component["type"].is_string())
                byType.emplace(component["type"].get<std::string>(), component);
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (const auto& child : *it) CollectComponents(child, byType);
}

void CollectWords(const nlohmann::json& value, std::set<std::string>& words) {
    if (value.is_object())
        for (const auto& [key, inner] : value.items()) {
            words.insert(key);
            if (key == "type" && inner.is_string()) words.insert(inner.get<std::string>());
            CollectWords(inner, words);
        }
    else if (value.is_array())
        for (const auto& inner : value) CollectWords(inner, words);
}

// One quoted entry a line; a byte outside printable ASCII, a quote and a backslash as \xHH.
std::string Dictionary(const std::set<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += '"';
        for (unsigned char c : word) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? std::string(1, static_cast<char>(c)) : hex;
        }
        text += "\"\n";
    }
    return text;
}

void WriteSceneSlices(const fs::path& scenes, const fs::path& dir, const fs::path& dictionary) {
    std::map<std::string, nlohmann::json> byType;
    std::set<std::string> words;
    for (const auto& entry : fs::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        auto scene = nlohmann::json::parse(in, nullptr, false);
        if (scene.is_discarded() || !scene.contains("objects")) continue;
        for (const auto& object : scene["objects"]) CollectComponents(object, byType);
        CollectWords(scene, words);
    }
    for (const auto& [type, component] : byType) {
        nlohmann::json slice = {{"name", "Slice"},
                                {"objects", {{{"name", "Holder"}, {"components", {component}}}}}};
        Write(dir / (type + ".json"), slice.dump(1));
    }
    std::set<std::string> quoted;
    for (const std::string& word : words) quoted.insert(nlohmann::json(word).dump());
    // The text's own tokens beside the quoted names.
    for (const char* token : {"{", "}", "[", "]", ":", ",", "true", "false", "null", "-0", "1e309", "\\u0000"})
        quoted.insert(token);
    Write(dictionary, Dictionary(quoted));
}

void WriteScriptDictionary(const fs::path& file) {
    std::set<std::string> words;
    for (const auto& [name, command] : furrow::ScriptCommands()) {
        std::istringstream in(name);
        for (std::string word; in >> word;) words.insert(word);
    }
    Write(file, Dictionary(words));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: furrow_fuzz_seeds CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path content = argv[1], out = argv[2];
    WriteFeeds(out / "feed");
    WriteImages(out / "image");
    WriteSceneSlices(content / "scenes", out / "scene", out / "scene.dict");
    WriteScriptDictionary(out / "script.dict");
    return 0;
}
