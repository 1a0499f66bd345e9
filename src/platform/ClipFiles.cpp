#include "platform/ClipFiles.h"

#include <map>
#include <mutex>

#include "platform/Debug.h"
#include "platform/TextFile.h"
#include "platform/VorbisDecoder.h"
#include "platform/WavFile.h"

namespace furrow {
namespace {
constexpr std::uintmax_t kMaxClipBytes = 32u << 20;  // a clip is seconds long, never a whole album

std::optional<ClipSamples> Decode(const std::filesystem::path& file, std::string& why) {
    auto bytes = ReadTextFile(file, kMaxClipBytes, why);
    if (!bytes) return std::nullopt;
    std::string ext = file.extension().string();
    if (ext == ".wav") return DecodeWav(*bytes, why);
    if (ext == ".ogg") return DecodeVorbis(*bytes, why);
    why = "neither .wav nor .ogg";
    return std::nullopt;
}
}  // namespace

std::shared_ptr<const ClipSamples> LoadClipFile(const std::filesystem::path& file) {
    static std::mutex lock;
    static std::map<std::filesystem::path, std::shared_ptr<const ClipSamples>> decoded;
    std::lock_guard guard(lock);
    auto& slot = decoded[file];
    if (slot) return slot;
    std::string why;
    if (auto clip = Decode(file, why)) return slot = std::make_shared<const ClipSamples>(std::move(*clip));
    Debug::LogError("[audio] cannot decode " + file.string() + ": " + why + "; the clip stays silent");
    return nullptr;
}

}  // namespace furrow
