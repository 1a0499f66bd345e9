#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sequence.h"

namespace furrow {

class Component;

/// Who pays for a rewarded video: one row per reason that the asking screen writes into
/// `AdsManager.RewardedAdFor`. Each part of the game adds its own rows when its types are
/// registered, so the ad service knows no screen. Reasons match exactly, case included.
class RewardDispatch {
public:
    /// Pays the reward; reaches its owner through the owner's static instance when it runs.
    using Watched = std::function<void()>;
    /// The "not available" notice, a sequence run by the ad service's object.
    using NotAvailable = std::function<Sequence()>;

    /// One reason and what its results run; an empty handler does nothing.
    struct Row {
        std::string reason;
        Watched watched;
        NotAvailable notAvailable;
    };

    /// The table the ad service dispatches through.
    static RewardDispatch& Instance();

    /// Adds a row in the game's table order (coins, coins_gameplay, coins2x, giftcoins,
    /// GarbageDestroy, flag_select; any other reason after those, in the order added), whichever
    /// screen registers first. A reason added again has its row replaced in place.
    void Add(std::string reason, Watched watched, NotAvailable notAvailable = {});
    /// The reasons of the rows, in the order they are tested.
    std::vector<std::string> Reasons() const;
    /// The row for reason, or null.
    const Row* Find(std::string_view reason) const;
    /// Runs reason's row: its watched handler, or its notice started on `service`. A reason
    /// without a row does nothing. A handler's SceneError reaches the caller.
    void Run(std::string_view reason, bool watched, Component& service) const;

private:
    std::vector<Row> rows_;
};

}  // namespace furrow
