#include "CrossPromotion/Scripts/CPBannerAd.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "CrossPromotion/Scripts/CPManager.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/FieldCodec.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"
#include "platform/WebRequest.h"

namespace furrow {

template <>
struct FieldCodec<BannerAdType> {
    // Accepts the two names or a number. A number is cast without a range check: 7 is kept as 7,
    // for which StartSelection starts nothing.
    static void Read(BannerAdType& out, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_string() && (j == "Icon" || j == "Rect")) {
            out = j == "Icon" ? BannerAdType::Icon : BannerAdType::Rect;
            return;
        }
        int value = 0;
        FieldCodec<int>::Read(value, j, ctx);
        out = static_cast<BannerAdType>(value);
    }
    // The inverse of Read: a value without a name is written as its number, so 7 gives "7" and
    // reads back as 7.
    static std::string Show(const BannerAdType& v) {
        if (v == BannerAdType::Icon) return "Icon";
        if (v == BannerAdType::Rect) return "Rect";
        return std::to_string(static_cast<std::int32_t>(v));
    }
};

// The views' own reserved_ flags are not touched, so a later release may look for an index that is
// no longer listed.
void CPBannerAd::ClearReservations() {
    bannerIconAdsCurrentlyShowing.clear();
    bannerRectAdsCurrentlyShowing.clear();
}

std::vector<std::int32_t>& CPBannerAd::Reservations() {
    return bannerAdType == BannerAdType::Rect ? bannerRectAdsCurrentlyShowing : bannerIconAdsCurrentlyShowing;
}

std::int32_t& CPBannerAd::Selected() {
    return bannerAdType == BannerAdType::Rect ? bannerRectAdSelectedToShow : bannerIconAdSelectedToShow;
}

// The caller makes sure that the index is free. Selected() keeps the index after a release, which
// lets OnEnable claim the same entry again.
void CPBannerAd::Reserve(std::int32_t index) {
    Selected() = index;
    Reservations().push_back(index);
    reserved_ = true;
}

void CPBannerAd::Start() {
    // Set even when the button is missing; OnEnable then finds no AdBtnObj and leaves the view
    // idle.
    started_ = true;
    if (!MyAdBtn || !MyAdBtn->GetComponent<Image>()) return;
    AdImage = MyAdBtn->GetComponent<Image>();
    AdBtnObj = &MyAdBtn->gameObject();
    // Hidden until DownloadBannerAdImageCo has an image to put on it.
    AdBtnObj->SetActive(false);
    StartSelection();
}

void CPBannerAd::StartSelection() {
    if (bannerAdType == BannerAdType::Rect) StartCoroutine(CheckForBannerRectAdCo());
    else if (bannerAdType == BannerAdType::Icon) StartCoroutine(CheckForBannerIconAdCo());
}

Sequence CPBannerAd::CheckForBannerIconAdCo() { return Select(false); }
Sequence CPBannerAd::CheckForBannerRectAdCo() { return Select(true); }

// Nothing suspends between reading the taken list and Reserve, so two views selecting at the same
// time cannot draw the same entry. Keep any new co_await out of that stretch.
Sequence CPBannerAd::Select(bool rect) {
    phase_ = Phase::Selecting;
    WaitUntil ready{[rect] {
        CPManager* manager = CPManager::Instance();
        return rect ? manager->BannerRectAdsNodeStatus() : manager->BannerIconAdsNodeStatus();
    }};
    // A section whose flag stays false keeps the view waiting here, hidden.
    co_await ready;
    CPManager* manager = CPManager::Instance();
    pugi::xml_node section = rect ? manager->GetBannerRectAdsParentNode() : manager->GetBannerIconAdsParentNode();
    std::vector<std::int32_t>& taken = rect ? bannerRectAdsCurrentlyShowing : bannerIconAdsCurrentlyShowing;
    // Holds entry positions, not nodes. With three entries and position 1 taken it becomes {0, 2};
    // a draw of 1 then means entry 2.
    std::vector<std::int32_t> free;
    std::int32_t count = 0;
    for (pugi::xml_node entry = section.first_child(); entry; entry = entry.next_sibling(), ++count)
        if (std::find(taken.begin(), taken.end(), count) == taken.end()) free.push_back(count);
    if (free.empty()) {
        phase_ = Phase::Inert;  // hidden; it looks again when it next comes on screen
        co_return;
    }
    const std::int32_t chosen = free[Random::Range(0, static_cast<int>(free.size()))];
    Reserve(chosen);
    phase_ = Phase::Downloading;
    pugi::xml_node entry = section.first_child();
    // Positions count siblings from the first child, as in the scan above, so position 2 takes two
    // steps.
    for (std::int32_t i = 0; i < chosen; ++i) entry = entry.next_sibling();
    SetupAd(entry);
}

void CPBannerAd::SetupAd(pugi::xml_node currentAdShowingNode) {
    AdStoreLink = CPManager::FieldText(currentAdShowingNode, "storelink");
    StartCoroutine(DownloadBannerAdImageCo(CPManager::FieldText(currentAdShowingNode, "imagelink")));
}

Sequence CPBannerAd::DownloadBannerAdImageCo(std::string adimagelink) {
    phase_ = Phase::Downloading;
    auto request = WebRequest::GetTexture(engine(), adimagelink, CPManager::kMaxImageBytes, CPManager::kImageLimits);
    WaitUntil done = WebRequest::Done(*request);
    co_await done;
    if (request->result() != HttpResult::Success || !request->texture()) {
        // Whatever the cause, nothing will show this entry here: it is free for other views.
        Debug::LogWarning("[cp] banner image download failed: " + request->error());
        RemoveBannerFromList();
        phase_ = Phase::Done;
        co_return;
    }
    Image& image = Need(&CPBannerAd::AdImage);
    sprite_ = std::make_unique<TextureSprite>(request->texture(), adimagelink);
    image.sprite = sprite_.get();
    if (!listening_) {
        listening_ = true;
        Handle<CPBannerAd> self(this);
        MyAdBtn->AddListener([self] {
            if (self) self->OnAdClick();
        });
    }
    Need(&CPBannerAd::AdBtnObj).SetActive(true);
    IsAdShowing = true;
    phase_ = Phase::Showing;
}

void CPBannerAd::OnAdClick() {
    Application::OpenURL(AdStoreLink);
    if (AdBtnObj) AdBtnObj->SetActive(false);
    gameObject().SetActive(false);  // the disable frees the entry
    phase_ = Phase::Done;
}

// A view still selecting holds no reservation and leaves early; OnEnable restarts its search. A
// showing view keeps its phase but loses reserved_, the combination by which OnEnable knows to
// claim the entry again.
void CPBannerAd::OnDisable() {
    if (!reserved_) return;
    RemoveBannerFromList();
    // A download cut short by the disable: the view looks for an entry again when it comes back.
    if (phase_ == Phase::Downloading) phase_ = Phase::Inert;
}

void CPBannerAd::OnEnable() {
    if (!started_) return;
    if (phase_ == Phase::Inert || phase_ == Phase::Selecting) {
        // Covers a search cut short as well as one that found nothing free.
        phase_ = Phase::Inert;
        if (AdBtnObj) StartSelection();
        return;
    }
    if (phase_ != Phase::Showing || reserved_) return;
    // Back on screen with the entry it showed: reserve it again, unless another view took it meanwhile.
    std::vector<std::int32_t>& taken = Reservations();
    if (std::find(taken.begin(), taken.end(), Selected()) == taken.end()) {
        Reserve(Selected());
        return;
    }
    // Another view took the entry: if this one showed entry 2 and 2 is listed again, it hides its
    // button and draws afresh. With nothing free it stays hidden and Inert.
    Need(&CPBannerAd::AdBtnObj).SetActive(false);
    IsAdShowing = false;
    phase_ = Phase::Inert;
    StartSelection();
}

void CPBannerAd::OnDestroy() {
    // The button's image may outlive this view; it must not keep pointing at our sprite.
    if (AdImage && sprite_ && AdImage->sprite == sprite_.get()) AdImage->sprite = nullptr;
}

void CPBannerAd::RemoveBannerFromList() {
    // Only its own reservation: the same index may belong to another view by now.
    if (!reserved_) return;
    // Cleared before the search, so a second call does nothing even if the index was not found.
    reserved_ = false;
    std::vector<std::int32_t>& taken = Reservations();
    auto it = std::find(taken.begin(), taken.end(), Selected());
    if (it != taken.end()) taken.erase(it);
}

void CPBannerAd::Register(TypeRegistry& registry) {
    registry.Add<CPBannerAd>("CPBannerAd")
        .Field("bannerAdType", &CPBannerAd::bannerAdType)
        .Field("MyAdBtn", &CPBannerAd::MyAdBtn).BindsClick()
        .Field("AdBtnObj", &CPBannerAd::AdBtnObj).Runtime()
        .Field("AdImage", &CPBannerAd::AdImage).Runtime()
        .Field("AdStoreLink", &CPBannerAd::AdStoreLink)
        .Field("IsAdShowing", &CPBannerAd::IsAdShowing)
        .Field("bannerIconAdSelectedToShow", &CPBannerAd::bannerIconAdSelectedToShow)
        .Field("bannerRectAdSelectedToShow", &CPBannerAd::bannerRectAdSelectedToShow)
        .Op("CheckForBannerIconAdCo", &CPBannerAd::CheckForBannerIconAdCo)
        .Op("CheckForBannerRectAdCo", &CPBannerAd::CheckForBannerRectAdCo)
        .Op("DownloadBannerAdImageCo", &CPBannerAd::DownloadBannerAdImageCo)
        .Op("OnAdClick", &CPBannerAd::OnAdClick)
        .Op("RemoveBannerFromList", &CPBannerAd::RemoveBannerFromList);
}

}  // namespace furrow
