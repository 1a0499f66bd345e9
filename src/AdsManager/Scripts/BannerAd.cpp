/*
 * Manages the network view behind one banner slot, creating it on demand from the slot's unit,
 * size and position. Loading leaves the view hidden, so an ad can be fetched long before
 * ShowBanner puts it on screen. An empty BannerAdView means there is no view, and the methods
 * branch on that.
 */
#include "AdsManager/Scripts/BannerAd.h"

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
    // Reached only by a number outside the enum, such as a 9 kept by the scene codec.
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
    // Destroys any earlier view first, so that replacing the pointer does not leave one behind in
    // the network.
    DestroyBanner();
    BannerAdView = Services::Ads().CreateBannerView(BannerAdId, GetBannerAdSize(), GetBannerPosition());
}

void BannerAd::LoadBannerAd() {
    if (!BannerAdView) CreateBannerAdView();
    BannerAdView->LoadAd(AdRequest{});
    BannerAdView->Hide();
}

void BannerAd::ShowBanner() {
    // LoadBannerAd ends by hiding the view, so Show has to come after it.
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

}  // namespace furrow
