#pragma once

namespace furrow {

/// What the shop asks of the full-screen house ad on its pop-up object: whether an ad is
/// prepared, and showing it. The house-ad view component provides both.
class HouseAdPopUp {
public:
    virtual ~HouseAdPopUp() = default;
    virtual bool CanShowAd() = 0;
    /// Shows the prepared ad; callers test CanShowAd first.
    virtual void ShowAd() = 0;
};

}  // namespace furrow
