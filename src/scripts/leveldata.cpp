#include "scripts/leveldata.h"

#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/SceneError.h"
#include "platform/Scheduler.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameManager.h"

namespace furrow {

leveldata& leveldata::Current() { return Ref(instance, "leveldata.instance"); }

namespace {

// This lies inside the BMP, so a replaced sequence costs one typing step, like an ordinary letter.
constexpr char32_t kReplacement = 0xFFFD;
constexpr double kCutsceneSeconds = 8;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

/// Code points of a UTF-8 text. A malformed sequence becomes one U+FFFD per maximal invalid
/// subpart, so whatever the designer typed, the label only ever gets well-formed UTF-8.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;  // no overlong forms
            if (b == 0xED) hi = 0x9F;  // no encoded surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
        }
        std::size_t j = i + 1;
        // A byte that matched no branch, such as a stray 0x80, 0xC0 or 0xF5, still has length 0;
        // the loop is skipped and that single byte becomes one replacement.
        bool ok = length > 0;
        for (int k = 1; ok && k < length; ++k, ++j) {
            if (j >= s.size()) {
                ok = false;
                break;
            }
            auto c = static_cast<unsigned char>(s[j]);
            bool inRange = k == 1 ? (c >= lo && c <= hi) : IsContinuation(c);
            if (!inRange) {
                ok = false;
                break;
            }
            // Each further byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
            // 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : kReplacement);
        // j stands on the first byte not consumed, so a byte that broke a sequence is read again
        // as a possible lead: E2 82 41 gives one U+FFFD and then 'A'.
        i = j;
    }
    return out;
}

// Expects a code point as DecodeUtf8 returns it, at most U+10FFFF and no surrogate, and does not
// check. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

void leveldata::Start() {
    instance = this;
    // With an empty list there is no text at index 0 to fetch, so the label is left as the scene
    // has it.
    if (!taskMessages.empty()) {
        Debug::Log("errdfgr");
        StartTyping(NeedAt(&leveldata::taskMessages, currentTaskIndex));
    }
    Need(&leveldata::nextButton).AddListener([this] { NextTask(); });
    if (isShowVillegeVehicleAtStart) {
        Transform& marker = Need(&leveldata::KivVehiclePosition);
        GameObject& truck = Need(GameManager::Current(), &GameManager::Truck);
        truck.transform().SetPosition(marker.position());
        truck.transform().SetRotation(marker.rotation());
        truck.SetActive(true);
    }
    if (isShowcutscene) {
        Need(&leveldata::cutscene).SetActive(true);
        Need(GameManager::Current(), &GameManager::canves).SetActive(false);
        StartCoroutine(cutsceneoff());
    }
}

void leveldata::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// typing_ is not reset when a typewriter reaches its end, so a set handle alone does not mean that
// typing goes on.
bool leveldata::IsTyping() const { return typing_ && engine().scheduler().IsRunning(typing_); }

void leveldata::NextTask() {
    // The size is made signed before 1 is taken off: an empty list gives -1 and ends here, where
    // an unsigned 0 - 1 would wrap to a huge number. With three texts, index 2 is the last and
    // stops here as well.
    if (currentTaskIndex >= static_cast<int>(taskMessages.size()) - 1) {
        Need(&leveldata::nextButton).interactable = false;
        return;
    }
    ++currentTaskIndex;
    StartTyping(NeedAt(&leveldata::taskMessages, currentTaskIndex));
}

void leveldata::StartTyping(const std::string& message) {
    if (typing_) StopCoroutine(typing_);
    typing_ = StartCoroutine(TypeText(message));
}

// message is taken by value because the sequence outlives the call that starts it; a reference
// could dangle after the first wait.
Sequence leveldata::TypeText(std::string message) {
    Need(&leveldata::taskText).text.clear();
    const std::vector<char32_t> codePoints = DecodeUtf8(message);
    for (char32_t cp : codePoints) {
        // Outside the BMP a character is two code units; the first one costs its step but a
        // half pair is never shown, so the character appears with its second unit.
        if (cp > 0xFFFF) co_await WaitForSeconds(typingSpeed);
        // The wait follows the append, so at 0.05 s per step five BMP characters take 0.25 s,
        // while one character beyond the BMP takes 0.1 s, half of it before it appears.
        AppendUtf8(Need(&leveldata::taskText).text, cp);
        co_await WaitForSeconds(typingSpeed);
    }
}

Sequence leveldata::cutsceneoff() {
    co_await WaitForSeconds(kCutsceneSeconds);
    Need(&leveldata::cutscene).SetActive(false);
    Need(GameManager::Current(), &GameManager::canves).SetActive(true);
}

void leveldata::Register(TypeRegistry& registry) {
    registry.Add<leveldata>("leveldata")
        .Field("taskText", &leveldata::taskText)
        .Field("nextButton", &leveldata::nextButton).BindsClick()
        .Field("KivVehiclePosition", &leveldata::KivVehiclePosition).NeededWhen("isShowVillegeVehicleAtStart")
        .Field("cutscene", &leveldata::cutscene).NeededWhen("isShowcutscene")
        .Field("taskMessages", &leveldata::taskMessages)
        .Field("Checkpoints", &leveldata::Checkpoints)
        .Field("isShowVillegeVehicleAtStart", &leveldata::isShowVillegeVehicleAtStart)
        .Field("isShowcutscene", &leveldata::isShowcutscene)
        .Op("NextTask", &leveldata::NextTask)
        .Op("TypeText", &leveldata::TypeText)
        .Op("cutsceneoff", &leveldata::cutsceneoff);
}

}  // namespace furrow
