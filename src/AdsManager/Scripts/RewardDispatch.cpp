#include "AdsManager/Scripts/RewardDispatch.h"

#include "platform/Component.h"

namespace furrow::RewardDispatch {

void Run(std::string_view reason, bool watched, Component& service) {
    const Row* row = Find(reason);
    if (!row) return;
    if (watched) {
        if (row->watched) row->watched();
    } else if (row->notAvailable) {
        service.StartCoroutine(row->notAvailable());
    }
}

}  // namespace furrow::RewardDispatch
