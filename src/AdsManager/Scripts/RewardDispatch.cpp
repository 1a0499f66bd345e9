#include "AdsManager/Scripts/RewardDispatch.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/Component.h"

namespace furrow {
namespace {

// The rows of the game's rewarded videos are tested in this order, wherever they are registered.
constexpr std::array<std::string_view, 6> kTableOrder = {"coins",     "coins_gameplay", "coins2x",
                                                         "giftcoins", "GarbageDestroy", "flag_select"};

std::size_t Rank(std::string_view reason) {
    return static_cast<std::size_t>(std::find(kTableOrder.begin(), kTableOrder.end(), reason) - kTableOrder.begin());
}

}  // namespace

RewardDispatch& RewardDispatch::Instance() {
    static RewardDispatch table;
    return table;
}

void RewardDispatch::Add(std::string reason, Watched watched, NotAvailable notAvailable) {
    Row row{std::move(reason), std::move(watched), std::move(notAvailable)};
    // Registration may run more than once in a process (each test host); a repeat stays one row.
    for (Row& existing : rows_)
        if (existing.reason == row.reason) {
            existing = std::move(row);
            return;
        }
    const std::size_t rank = Rank(row.reason);
    auto after = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return Rank(r.reason) > rank; });
    rows_.insert(after, std::move(row));
}

std::vector<std::string> RewardDispatch::Reasons() const {
    std::vector<std::string> reasons;
    for (const Row& row : rows_) reasons.push_back(row.reason);
    return reasons;
}

const RewardDispatch::Row* RewardDispatch::Find(std::string_view reason) const {
    for (const Row& row : rows_)
        if (row.reason == reason) return &row;
    return nullptr;
}

void RewardDispatch::Run(std::string_view reason, bool watched, Component& service) const {
    const Row* found = Find(reason);
    if (!found) return;
    const Row row = *found;  // a handler may add rows, which moves them
    if (watched) {
        if (row.watched) row.watched();
    } else if (row.notAvailable) {
        service.StartCoroutine(row.notAvailable());
    }
}

}  // namespace furrow
