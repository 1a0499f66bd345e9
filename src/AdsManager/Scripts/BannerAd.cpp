#include "AdsManager/Scripts/BannerAd.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/Services.h"

namespace furrow {

AdSize BannerAd::GetBannerAdSize() const {
    switch (BannerSize) {
        case BannerSizes::Standard_320x50: return AdSize::Banner();
        case BannerSizes::Large_320x100: return AdSize::Custom(320, 100);
        case BannerSizes::MediumRectangle_300x250: return AdSize::MediumRectangle();
        case BannerSizes::Adaptive_AutoWidthHeight: return AdSize::CurrentOrientationAnchoredAdaptive(AdSize::fullWidth);
    }
    return AdSize::Banner();
}

AdPosition BannerAd::GetBannerPosition() const {
    switch (Banner_Position) {
        case BannerPositions::TopCentre: return AdPosition::Top;
        case BannerPositions::TopRight: return AdPosition::TopRight;
        case BannerPositions::TopLeft: return AdPosition::TopLeft;
        case BannerPositions::BottomCentre: return AdPosition::Bottom;
        case BannerPositions::BottomRight: return AdPosition::BottomRight;
        case BannerPositions::BottomLeft: return AdPosition::BottomLeft;
        case BannerPositions::ScreenCentre: return AdPosition::Center;
    }
    return AdPosition::TopRight;
}

void BannerAd::CreateBannerAdView() {
    DestroyBanner();
    BannerAdView = Services::Ads().CreateBannerView(BannerAdId, GetBannerAdSize(), GetBannerPosition());
}

void BannerAd::LoadBannerAd() {
    if (!BannerAdView) CreateBannerAdView();
    BannerAdView->LoadAd(AdRequest{});
    BannerAdView->Hide();
}

void BannerAd::ShowBanner() {
    if (!BannerAdView) LoadBannerAd();
    BannerAdView->Show();
}

void BannerAd::HideBanner() {
    if (BannerAdView) BannerAdView->Hide();
}

void BannerAd::DestroyBanner() {
    if (!BannerAdView) return;
    BannerAdView->Destroy();
    BannerAdView.reset();
}

namespace detail {
namespace {
constexpr std::array<std::string_view, 7> kPositionNames{
    "TopCentre", "TopRight", "TopLeft", "BottomCentre", "BottomRight", "BottomLeft", "ScreenCentre"};
constexpr std::array<std::string_view, 4> kSizeNames{
    "Standard_320x50", "Large_320x100", "MediumRectangle_300x250", "Adaptive_AutoWidthHeight"};

template <class E>
constexpr auto& Names() {
    if constexpr (std::is_same_v<E, BannerPositions>) return kPositionNames;
    else return kSizeNames;
}
}  // namespace

template <class E>
void NamedEnumCodec<E>::Read(E& out, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < Names<E>().size(); ++i)
            if (Names<E>()[i] == s) {
                out = static_cast<E>(i);
                return;
            }
        if (!ctx.fromText) WrongType("a value name or number", j);
    }
    // Any number is kept: the network maps values outside the list to its fallback.
    int value = 0;
    FieldCodec<int>::Read(value, j, ctx);
    out = static_cast<E>(value);
}

template <class E>
std::string NamedEnumCodec<E>::Show(const E& v) {
    auto i = static_cast<std::size_t>(static_cast<std::int32_t>(v));
    return i < Names<E>().size() ? std::string(Names<E>()[i]) : std::to_string(static_cast<std::int32_t>(v));
}

template struct NamedEnumCodec<BannerPositions>;
template struct NamedEnumCodec<BannerSizes>;
}  // namespace detail

}  // namespace furrow
