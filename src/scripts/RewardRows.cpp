// The rows of the reward dispatch: here, beside their reasons and the screens they pay, so the ad
// service knows no screen.
#include "scripts/RewardRows.h"

#include <array>

#include "AdsManager/Scripts/RewardDispatch.h"
#include "mainmenu.h"
#include "platform/SceneError.h"
#include "scripts/GameManager.h"
#include "scripts/ZebProfileManager.h"
#include "scripts/grasscuting.h"

namespace furrow::RewardDispatch {
namespace {

// The notices of the menu and the gameplay scene are their own; the cleared field shows the
// gameplay one, and a flag whose video could not be shown shows nothing.
constexpr std::array<Row, 6> kRows = {{
    {RewardReason::kMenuCoins, [] { mainmenu::Current().OnRewardedCompleted(); },
     [] { return mainmenu::Current().AdNotAvailable(); }},
    {RewardReason::kGameplayGift, [] { GameManager::Current().OnRewardedCompletedforgift(); },
     [] { return GameManager::Current().AdNotAvailable(); }},
    {RewardReason::kDoubleReward, [] { GameManager::Current().OnRewardedCompletedpanel(); },
     [] { return GameManager::Current().AdNotAvailable(); }},
    {RewardReason::kWelcomeGift, [] { mainmenu::Current().OnRewardedCompletedforgift(); },
     [] { return mainmenu::Current().AdNotAvailable(); }},
    {RewardReason::kClearField, [] { Ref(GrassCutting::instance, "GrassCutting.instance").OnWatchVideo(); },
     [] { return GameManager::Current().AdNotAvailable(); }},
    {RewardReason::kFlag,
     [] { Ref(ZebProfileManager::Instance, "ZebProfileManager.Instance").OnRewardedVideoComplete(); }, nullptr},
}};

}  // namespace

const Row* Find(std::string_view reason) {
    for (const Row& row : kRows)
        if (reason == row.reason) return &row;
    return nullptr;
}

}  // namespace furrow::RewardDispatch
