#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/ImageDecoder.h"
#include "platform/Sequence.h"

namespace furrow {

class TypeRegistry;

/// The house-ad feed: downloaded once a run, 3 s after the manager's first frame; each section
/// cleaned of unusable entries and of this app's own, with a flag per section that says whether
/// anything is left; one full-screen entry chosen at random and its image fetched in advance.
/// Lives for the whole run.
class CPManager : public Component {
public:
    static constexpr const char* kTestingFeedAddress = "https://houseads-testing.furrow.example/crosspromotion.xml";
    static constexpr const char* kProductionFeedAddress = "https://houseads.furrow.example/crosspromotion.xml";
    static constexpr double kStartDelaySeconds = 3;
    static constexpr std::size_t kMaxFeedBytes = 1 << 20;
    static constexpr std::size_t kMaxImageBytes = 4 << 20;
    /// Deeper feeds are refused whole: no section is that deep, and removing such a subtree recurses.
    static constexpr int kMaxFeedDepth = 32;
    static inline const ImageLimits kImageLimits{2048, 2048, 2048 * 2048};

    static inline CPManager* instance = nullptr;
    /// The live manager; creates a "CPManager" object with the component when there is none.
    static CPManager* Instance();

    std::string CpAdsXmlFileLink = kTestingFeedAddress;
    pugi::xml_document CpAdsXml;
    bool IsBannerIconAdsNodeReady = false;
    bool IsBannerRectAdsNodeReady = false;
    bool IsInterstitialAdsNodeReady = false;
    bool IsInterstitialAdReadyToDisplay = false;
    std::shared_ptr<Texture2D> InterstitialAdTexture;
    std::string InterstitialAdStoreLink;

    bool BannerIconAdsNodeStatus();
    bool BannerRectAdsNodeStatus();
    /// The cleaned section; an empty node before the feed has arrived or when it lacks one.
    pugi::xml_node GetBannerIconAdsParentNode();
    pugi::xml_node GetBannerRectAdsParentNode();
    /// Picks a full-screen entry at random and starts downloading its image.
    void LoadInterstitialAd();
    bool IsInterstitialAdReady();
    std::shared_ptr<Texture2D> GetInterstitialAdImage();
    std::string GetInterstitialAdStoreLink();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& registry);

    /// A field's value: the whole text content of the entry's first child element of that name.
    static std::string FieldText(pugi::xml_node entry, const char* field);
    /// The same, read in place when it is one text node, else gathered into `scratch`.
    static std::string_view FieldTextView(pugi::xml_node entry, const char* field, std::string& scratch);
    /// Whether each section has anything left to show.
    struct FeedSections {
        bool bannerIcon = false;
        bool bannerRect = false;
        bool interstitial = false;
    };
    /// Parses the feed's text into `document` and cleans each section it has, setting that
    /// section's flag in `ready` (the flags of absent sections are left as they are). False with
    /// `error` and an empty document for a feed that is not XML or nests deeper than kMaxFeedDepth.
    static bool CleanFeed(const std::string& text, pugi::xml_document& document, FeedSections& ready,
                          std::string& error);
    /// Removes what cannot be shown from a section and this app's own entries; true when any is left.
    static bool FilterAndSetupAdNode(std::string adnodename, pugi::xml_node adnodetemp);

private:
    void AutoInitializeCrossPromotion();
    Sequence LoadCpAdsXmlCo();
    /// Parses and cleans the feed's text into CpAdsXml and sets the section flags.
    void ReadFeed(const std::string& text);
    Sequence DownloadInterstitialAdImageCo(std::string imagelink);

    bool duplicate_ = false;
    SequenceHandle imageDownload_;
};

}  // namespace furrow
