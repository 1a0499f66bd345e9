#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AdNetwork.h"

namespace furrow {

/// Where a banner slot sits; values outside the list fall back to TopRight.
enum class BannerPositions : std::int32_t {
    TopCentre = 0,
    TopRight = 1,
    TopLeft = 2,
    BottomCentre = 3,
    BottomRight = 4,
    BottomLeft = 5,
    ScreenCentre = 6,
};

/// A banner slot's size; values outside the list fall back to the standard banner.
enum class BannerSizes : std::int32_t {
    Standard_320x50 = 0,
    Large_320x100 = 1,
    MediumRectangle_300x250 = 2,
    Adaptive_AutoWidthHeight = 3,
};

/// One banner slot of the ad service: its unit, place and size, and the network view it holds.
struct BannerAd {
    std::string BannerAdId;
    BannerPositions Banner_Position = BannerPositions::TopCentre;
    BannerSizes BannerSize = BannerSizes::Standard_320x50;
    /// Not stored in the scene; made on the first load and owned by the slot.
    std::shared_ptr<BannerView> BannerAdView;

    /// Creates the view when there is none, requests an ad into it and hides it until shown.
    void LoadBannerAd();
    /// Loads first when there is no view, then puts the view on screen.
    void ShowBanner();
    /// Hides the view if there is one; never creates one.
    void HideBanner();
    /// Destroys and forgets the view; a later ShowBanner makes a new one.
    void DestroyBanner();

    /// The network size for BannerSize.
    AdSize GetBannerAdSize() const;
    /// The network position for Banner_Position.
    AdPosition GetBannerPosition() const;

    static void Describe(auto& r) {
        r.Field("BannerAdId", &BannerAd::BannerAdId)
            .Field("Banner_Position", &BannerAd::Banner_Position)
            .Field("BannerSize", &BannerAd::BannerSize);
    }

private:
    void CreateBannerAdView();
};

}  // namespace furrow
