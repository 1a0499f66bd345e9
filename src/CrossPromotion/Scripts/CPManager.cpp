#include "CrossPromotion/Scripts/CPManager.h"

#include <cstring>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/FieldCodec.h"
#include "platform/PersistentSingleton.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"
#include "platform/WebRequest.h"

namespace furrow {
namespace {

// ReadFeed pairs these with its flags by position, so both lists must keep the same order. The
// section getters repeat the first two names.
constexpr const char* kSections[] = {"bannericonads", "bannerrectads", "interstitialads"};

/// Whether a node's name is `wanted`: most names differ in their first letter, told apart here.
bool Named(const char* name, const char* wanted) { return name[0] == wanted[0] && std::strcmp(name, wanted) == 0; }

/// An entry the game can show: an ad with an image, a store link and an identifier, which it
/// hands back (an empty node when it is not one); its fields read in one pass over its children.
pugi::xml_node UsableIdentifier(pugi::xml_node entry) {
    if (!Named(entry.name(), "ad")) return {};
    pugi::xml_node identifier;
    bool image = false, store = false;
    for (pugi::xml_node field = entry.first_child(); field; field = field.next_sibling()) {
        const char* name = field.name();
        if (Named(name, "identifier")) {
            if (!identifier) identifier = field;
        } else if (Named(name, "imagelink")) {
            image = true;
        } else if (Named(name, "storelink")) {
            store = true;
        }
    }
    return image && store ? identifier : pugi::xml_node();
}

/// Measures each node's depth as the library walks the tree, which it does without recursion:
/// the feed comes from a server we do not control.
class DepthWalker : public pugi::xml_tree_walker {
public:
    explicit DepthWalker(int limit) : limit_(limit) {}
    bool deeper = false;
    bool for_each(pugi::xml_node&) override {
        deeper = depth() > limit_;
        return !deeper;
    }

private:
    int limit_;
};

/// The whole text content of `element`: read in place when it is one text node, else gathered
/// into `scratch`.
std::string_view TextView(pugi::xml_node element, std::string& scratch) {
    // Most fields are one text node: read in place, nothing copied.
    pugi::xml_node only = element.first_child();
    if (only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
        return only.value();
    scratch.clear();
    for (pugi::xml_node node = only; node && node != element;) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) scratch += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) node = node.parent();
        if (node != element) node = node.next_sibling();
    }
    return scratch;
}

bool DeeperThan(pugi::xml_document& document, int limit) {
    DepthWalker walker(limit);
    document.traverse(walker);
    return walker.deeper;
}

}  // namespace

CPManager* CPManager::Instance() { return PersistentSingleton<CPManager>::Instance(instance, "CPManager"); }

void CPManager::Awake() {
    // A manager that loses the claim stays passive: Start and OnDestroy both test duplicate_.
    duplicate_ = !PersistentSingleton<CPManager>::Claim(instance, *this);
    if (duplicate_) return;
    const std::string& given = Application::feedUrl();
    // Replaces the field's default, the testing address, in the manager that holds the claim.
    CpAdsXmlFileLink = given.empty() ? kProductionFeedAddress : given;
}

void CPManager::Start() {
    if (duplicate_) return;
    // The call goes by name, the one under which Register lists the method; change both together.
    Invoke("AutoInitializeCrossPromotion", kStartDelaySeconds);
}

void CPManager::OnDestroy() {
    if (!duplicate_ && instance == this) instance = nullptr;
}

void CPManager::AutoInitializeCrossPromotion() {
    CpAdsXml.reset();
    StartCoroutine(LoadCpAdsXmlCo());
}

Sequence CPManager::LoadCpAdsXmlCo() {
    auto request = WebRequest::Get(engine(), CpAdsXmlFileLink, kMaxFeedBytes);
    WaitUntil done = WebRequest::Done(*request);
    co_await done;
    if (request->result() == HttpResult::Success) ReadFeed(request->text());
    else Debug::LogWarning("[cp] feed download failed: " + request->error());
    // Released here in every case; a failed feed is not fetched again this run.
}

void CPManager::ReadFeed(const std::string& text) {
    FeedSections ready{IsBannerIconAdsNodeReady, IsBannerRectAdsNodeReady, IsInterstitialAdsNodeReady};
    std::string error;
    if (!CleanFeed(text, CpAdsXml, ready, error)) {
        Debug::LogWarning("[cp] " + error);
        return;
    }
    IsBannerIconAdsNodeReady = ready.bannerIcon;
    IsBannerRectAdsNodeReady = ready.bannerRect;
    IsInterstitialAdsNodeReady = ready.interstitial;
    if (IsInterstitialAdsNodeReady) LoadInterstitialAd();
}

bool CPManager::CleanFeed(const std::string& text, pugi::xml_document& document, FeedSections& ready,
                          std::string& error) {
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        document.reset();
        error = std::string("feed is not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    if (DeeperThan(document, kMaxFeedDepth)) {
        document.reset();
        error = "feed refused: nested deeper than " + std::to_string(kMaxFeedDepth);
        return false;
    }
    pugi::xml_node root = document.document_element();
    if (!root.first_child()) return true;
    bool* flags[] = {&ready.bannerIcon, &ready.bannerRect, &ready.interstitial};
    for (int i = 0; i < 3; ++i)
        if (pugi::xml_node section = root.child(kSections[i])) *flags[i] = FilterAndSetupAdNode(kSections[i], section);
    return true;
}

bool CPManager::FilterAndSetupAdNode(std::string /*adnodename*/, pugi::xml_node adnodetemp) {
    if (!adnodetemp.first_child()) return false;
    // What cannot be shown goes, and so do this app's own entries.
    const std::string& self = Application::identifier();
    std::string scratch;
    for (pugi::xml_node entry = adnodetemp.first_child(); entry;) {
        pugi::xml_node next = entry.next_sibling();
        const pugi::xml_node identifier = UsableIdentifier(entry);
        if (!identifier || (!self.empty() && TextView(identifier, scratch) == self)) adnodetemp.remove_child(entry);
        entry = next;
    }
    return static_cast<bool>(adnodetemp.first_child());
}

std::string CPManager::FieldText(pugi::xml_node entry, const char* field) {
    std::string scratch;
    return std::string(FieldTextView(entry, field, scratch));
}

std::string_view CPManager::FieldTextView(pugi::xml_node entry, const char* field, std::string& scratch) {
    return TextView(entry.child(field), scratch);
}

bool CPManager::BannerIconAdsNodeStatus() { return IsBannerIconAdsNodeReady; }
bool CPManager::BannerRectAdsNodeStatus() { return IsBannerRectAdsNodeReady; }
pugi::xml_node CPManager::GetBannerIconAdsParentNode() { return CpAdsXml.document_element().child("bannericonads"); }
pugi::xml_node CPManager::GetBannerRectAdsParentNode() { return CpAdsXml.document_element().child("bannerrectads"); }
bool CPManager::IsInterstitialAdReady() { return IsInterstitialAdReadyToDisplay; }
std::shared_ptr<Texture2D> CPManager::GetInterstitialAdImage() { return InterstitialAdTexture; }
std::string CPManager::GetInterstitialAdStoreLink() { return InterstitialAdStoreLink; }

void CPManager::LoadInterstitialAd() {
    // Cleared first, so that nobody pairs the new store link with the previous texture while the
    // image is on its way. With no entries it stays false.
    IsInterstitialAdReadyToDisplay = false;
    pugi::xml_node section = CpAdsXml.document_element().child("interstitialads");
    int count = 0;
    for (pugi::xml_node entry = section.first_child(); entry; entry = entry.next_sibling()) ++count;
    if (count == 0) return;
    pugi::xml_node entry = section.first_child();
    // With three entries the draw is 0, 1 or 2, and 2 takes two steps. The entry shown last can be
    // drawn again.
    for (int i = Random::Range(0, count); i > 0; --i) entry = entry.next_sibling();
    InterstitialAdStoreLink = FieldText(entry, "storelink");
    // An earlier download still under way would otherwise land later with another entry's image.
    if (imageDownload_) StopCoroutine(imageDownload_);
    imageDownload_ = StartCoroutine(DownloadInterstitialAdImageCo(FieldText(entry, "imagelink")));
}

Sequence CPManager::DownloadInterstitialAdImageCo(std::string imagelink) {
    auto request = WebRequest::GetTexture(engine(), imagelink, kMaxImageBytes, kImageLimits);
    WaitUntil done = WebRequest::Done(*request);
    co_await done;
    imageDownload_ = {};
    if (request->result() == HttpResult::Success) {
        InterstitialAdTexture = request->texture();
        if (InterstitialAdTexture) IsInterstitialAdReadyToDisplay = true;
    } else {
        Debug::LogWarning("[cp] full-screen image download failed: " + request->error());
    }
}

void CPManager::Register(TypeRegistry& registry) {
    registry.Add<CPManager>("CPManager")
        .Field("CpAdsXmlFileLink", &CPManager::CpAdsXmlFileLink)
        .Field("IsBannerIconAdsNodeReady", &CPManager::IsBannerIconAdsNodeReady)
        .Field("IsBannerRectAdsNodeReady", &CPManager::IsBannerRectAdsNodeReady)
        .Field("IsInterstitialAdsNodeReady", &CPManager::IsInterstitialAdsNodeReady)
        .Field("IsInterstitialAdReadyToDisplay", &CPManager::IsInterstitialAdReadyToDisplay)
        .Field("InterstitialAdStoreLink", &CPManager::InterstitialAdStoreLink)
        .Op("BannerIconAdsNodeStatus", &CPManager::BannerIconAdsNodeStatus)
        .Op("BannerRectAdsNodeStatus", &CPManager::BannerRectAdsNodeStatus)
        .Op("LoadInterstitialAd", &CPManager::LoadInterstitialAd)
        .Op("IsInterstitialAdReady", &CPManager::IsInterstitialAdReady)
        .Op("AutoInitializeCrossPromotion", &CPManager::AutoInitializeCrossPromotion);
}

}  // namespace furrow
