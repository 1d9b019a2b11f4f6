/*
 * Shows each pushed connect text at once, and hides the line a second after an empty one arrives.
 */
#include "ui/notices/UIConnectTips.h"

#include "engine/scene/SceneObject.h"
#include "ui/UIEvents.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/text/WidgetLabel.h"

void UIConnectTips::OnCreate() {
    mSubscriptions.Add<std::string>(MessengerKeyDefine::Key_PushConnectTips, {this, &UIConnectTips::OnText});
}

void UIConnectTips::OnText(const std::string& text) {
    if (!text.empty()) {
        // Cancels a hide that is still waiting, which would otherwise take the new text off the
        // screen.
        StopRoutines();
        mConnectTips->Description->SetText(text);
        mConnectTips->Owner()->SetActive(true);
    } else if (Owner()->ActiveInHierarchy()) {
        StartRoutine(HideLater());
    } else {
        mConnectTips->Owner()->SetActive(false);
    }
}

Routine UIConnectTips::HideLater() {
    co_await Seconds(1);
    mConnectTips->Owner()->SetActive(false);
}
