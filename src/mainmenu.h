#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace furrow {

class Button;
class Text;
class TypeRegistry;

/// The main menu scene's own component: the start-up loading pause and the choice between profile
/// creation and the welcome gift, the coin labels, the quality setting, the play button's road to
/// the shop, the menu's two rewarded coin offers, and the settings, quit and link buttons.
class mainmenu : public Component {
public:
    static inline mainmenu* instance = nullptr;
    /// The live main menu; a scene error when there is none.
    static mainmenu& Current();

    Handle<Text> cash;
    Handle<Text> coin;
    std::vector<Handle<Button>> QualityButtons;
    Handle<GameObject> loadingpanel;
    Handle<GameObject> menupanel;
    Handle<GameObject> shoppanel;
    Handle<GameObject> exitpanel;
    Handle<GameObject> rewardedAdPannel;
    Handle<GameObject> lessCoinPannel;
    Handle<GameObject> settinpanel;
    Handle<GameObject> successfulyearnpanel;
    Handle<GameObject> adnotavailablepanel;
    Handle<GameObject> profilename;
    Handle<GameObject> profileavatar;
    Handle<GameObject> profileflag;
    Handle<GameObject> welcomegift;
    std::string PPLink;
    std::string RateUsLink;
    std::string MoreGamesLink;

    /// Marks the chosen button, sets engine quality quality + 1 and stores the choice (0, 1, 2 only).
    void QualitySetting(int quality);
    void OnClickPlayButton();
    void ShowRewardedAdForCoins();
    void onrewardpanel();
    void offrewardpanel();
    /// A "coins" video was watched: 200 coins and the coins-earned notice.
    void OnRewardedCompleted();
    void ShowRewardedAdForgift();
    /// A "giftcoins" video was watched: 1000 coins, then the main menu panel.
    void OnRewardedCompletedforgift();
    void offpanel();
    /// The ad-not-available notice for 2 s; the low-coins notice closes with it.
    Sequence AdNotAvailable();
    void settingon();
    void settingoff();
    void exiton();
    void exitoff();
    void exit();
    void privacy();
    void rateus();
    void moregame();

    /// 6 s of loading, then profile creation (first run) or the welcome gift.
    Sequence startloading();
    /// Interstitial, 6 s of loading, then the shop.
    Sequence ShowAdOnPlayButton();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Fields and operations for the scenes.
    static void Register(TypeRegistry& registry);

private:
    /// Adds to the stored balance and shows it in `cash`.
    void AddCoins(int amount);
    /// Opens a full panel over the menu: banner slot 1 up, slot 2 down; closing does the reverse.
    static void PanelBanners(bool panelUp);
};

}  // namespace furrow
