/*
 * Opens a policy by number, either in the browser or in a window filled from a shipped file.
 * ClickPolicyUrl turns the link under the last touch into such a number and passes it to the one
 * window that GameInit holds.
 */
#include "app/screens/UIPrivacyPolicy.h"

#include "app/GameInit.h"
#include "app/screens/ShippedFiles.h"
#include "base/Numbers.h"
#include "engine/web/WebRequest.h"
#include "host/HostServices.h"
#include "ui/UIHelper.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"

namespace {

struct Policy {
    std::string title;
    std::string address;
    std::string file;
};

// Addresses are read from GameInit on each call, so a changed configuration takes effect at once.
Policy PolicyOf(int32_t type) {
    if (type == UIPrivacyPolicy::kPrivacyPolicy)
        return {"用戶隱私政策", GameInit::Instance()->PrivacyUrl, "privacyplicy.txt"};
    if (type == UIPrivacyPolicy::kUserAgreement)
        return {"用戶協議政策", GameInit::Instance()->AgreementUrl, "userplicy.txt"};
    return {"網路遊戲防沉迷自律公約", "", "gameplicy.txt"};
}

// A configured address is matched first, then the target is read as a number: "2" gives the user
// agreement. Anything else gives no value, and the click is ignored.
std::optional<int32_t> PolicyOfLink(const std::string& target) {
    for (const int32_t type : {UIPrivacyPolicy::kPrivacyPolicy, UIPrivacyPolicy::kUserAgreement})
        if (WebRequest::IsWebAddress(target) && target == PolicyOf(type).address) return type;
    return TryParse<int32_t>(target);
}

}  // namespace

void UIPrivacyPolicy::OnCreate() {
    UIHelper::AddBtnClickEvent(closeBtn->Owner(), this, "OnClickEvent", closeBtn->Owner());
    Owner()->KeepAcrossScenes();
}

void UIPrivacyPolicy::ShowUI(int32_t nType) {
    // Ends an earlier reading, whose late text would otherwise appear under the new title.
    StopRoutines();
    const Policy policy = PolicyOf(nType);
    titleLab->SetText(policy.title);
    if (WebRequest::IsWebAddress(policy.address)) {
        HostServices::device->OpenUrl(policy.address);
        return;
    }
    // The window opens before the file is read, so the former text stays until the new one
    // arrives.
    Owner()->SetActive(true);
    StartRoutine(ReadShippedFile(policy.file, [this](const Ref<WebRequest>& file) {
        contentLab->SetText(file->Text());
        // The scroll position belongs to the former text, so it is reset once the new one is set.
        view->ResetPosition();
    }));
}

void ClickPolicyUrl::OnClick() {
    const Ref<WidgetLabel> label = GetComponent<WidgetLabel>();
    const Ref<UIPrivacyPolicy> window = GameInit::Instance()->policyUI;
    if (!label || !window) return;
    if (const std::optional<int32_t> type = PolicyOfLink(label->LinkAt(TouchRouter::LastWorldPosition())))
        window->ShowUI(*type);
}
