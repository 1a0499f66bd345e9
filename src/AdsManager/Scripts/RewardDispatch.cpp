#include "AdsManager/Scripts/RewardDispatch.h"

#include <utility>

#include "platform/Component.h"

namespace furrow {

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
    rows_.push_back(std::move(row));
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
