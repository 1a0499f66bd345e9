#pragma once

namespace furrow {

/// The reasons a screen writes into `AdsManager.RewardedAdFor` before it asks for a rewarded video.
namespace RewardReason {
inline constexpr const char* kMenuCoins = "coins";              ///< main menu: 200 coins
inline constexpr const char* kGameplayGift = "coins_gameplay";  ///< gameplay: 200 coins
inline constexpr const char* kDoubleReward = "coins2x";         ///< completion: the reward again, doubled
inline constexpr const char* kWelcomeGift = "giftcoins";        ///< main menu: 1000 coins
inline constexpr const char* kClearField = "GarbageDestroy";    ///< grass cutting: the whole field cut
inline constexpr const char* kFlag = "flag_select";             ///< profile: the chosen flag unlocked
}  // namespace RewardReason

}  // namespace furrow
