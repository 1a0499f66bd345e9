#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Sequence.h"

namespace furrow {

class TypeRegistry;

enum class BannerAdType : std::int32_t { Icon = 0, Rect = 1 };

/// A house-ad banner button, an icon or a rectangle. Views of one kind reserve their entries in a
/// list shared by all of them, so no two show the same entry at once.
class CPBannerAd : public Component {
public:
    BannerAdType bannerAdType = BannerAdType::Icon;
    Handle<Button> MyAdBtn;
    Handle<GameObject> AdBtnObj;
    Handle<Image> AdImage;
    std::string AdStoreLink;
    bool IsAdShowing = false;
    std::int32_t bannerIconAdSelectedToShow = 0;
    static inline std::vector<std::int32_t> bannerIconAdsCurrentlyShowing;
    std::int32_t bannerRectAdSelectedToShow = 0;
    static inline std::vector<std::int32_t> bannerRectAdsCurrentlyShowing;

    Sequence CheckForBannerIconAdCo();
    Sequence CheckForBannerRectAdCo();
    void SetupAd(pugi::xml_node currentAdShowingNode);
    Sequence DownloadBannerAdImageCo(std::string adimagelink);
    void OnAdClick();
    /// Frees this view's reserved entry for other views.
    void RemoveBannerFromList();
    /// Empties both reservation lists: a new run starts with every entry free.
    static void ClearReservations();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& registry);

private:
    enum class Phase { Inert, Selecting, Downloading, Showing, Done };
    Sequence Select(bool rect);
    void StartSelection();
    std::vector<std::int32_t>& Reservations();
    std::int32_t& Selected();
    void Reserve(std::int32_t index);

    Phase phase_ = Phase::Inert;
    bool started_ = false;
    bool reserved_ = false;
    bool listening_ = false;
    std::unique_ptr<TextureSprite> sprite_;
};

}  // namespace furrow
