/*
 * Looks up the Button on its own object at Start and adds a click listener that finds the ad
 * service at click time, so no pointer to it is kept.
 */
#include "AdsManager/Scripts/PrivacyHandler.h"

#include "AdsManager/Scripts/AdsManager.h"
#include "platform/Button.h"
#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

namespace furrow {

void PrivacyHandler::Start() {
    PrivacyPolicyBtn = GetComponent<Button>();
    Need(&PrivacyHandler::PrivacyPolicyBtn).AddListener([] { AdsManager::Instance()->ShowPrivacyPolicy(); });
}

void PrivacyHandler::Register(TypeRegistry& registry) {
    registry.Add<PrivacyHandler>("PrivacyHandler").Field("PrivacyPolicyBtn", &PrivacyHandler::PrivacyPolicyBtn).BindsClick();
}

}  // namespace furrow
