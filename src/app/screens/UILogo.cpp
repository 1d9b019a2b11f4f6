/*
 * Shows the notice on a first run and asks for device permissions once it is agreed to. ShowNotice
 * tells its caller whether the player must still answer; if so, the agree button carries start-up
 * on by entering the first state.
 */
#include "app/screens/UILogo.h"

#include "app/GameInit.h"
#include "app/screens/ShippedFiles.h"
#include "base/Text.h"
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "engine/web/WebRequest.h"
#include "host/HostServices.h"
#include "ui/UIHelper.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr std::string_view kNoticeText =
    "      [513E2E]為了提供更好的遊戲體驗及保障遊戲帳號安全，我們需要申請獲取設備資訊、儲存許可權，"
    "用於提供遊戲更新和基本遊戲服務。請您充分閱讀和理解[url={0}][u][149100]《隱私政策》[-][/u][/url]和"
    "[url={1}][u][149100]《服務協議》[-][/u][/url]。";

void RequestListedPermissions(const Ref<WebRequest>& list) {
    // Names are parted by semicolons and may run over several lines. Empty entries are skipped, so
    // a trailing semicolon does no harm.
    for (const std::string& name : Text::Split(WithoutLineBreaks(list->Text()), ';', Text::Empty::Skip))
        if (!HostServices::device->HasPermission(name)) HostServices::device->RequestPermission(name);
}

}  // namespace

void UILogo::OnCreate() {
    for (const Ref<SceneObject>& button : {agreeBtn, unagreeBtn})
        UIHelper::AddBtnClickEvent(button, this, "OnClickEvent", button);
}

bool UILogo::ShowNotice() {
    const bool isShown = !Preferences::Has(szKey);
    mNotice->SetActive(isShown);
    if (isShown)
        contentLab->SetText(Format(kNoticeText, GameInit::Instance()->PrivacyUrl, GameInit::Instance()->AgreementUrl));
    else
        RequestPermission();
    return isShown;
}

void UILogo::RequestPermission() {
    // Ends a reading still under way, so that the list is not gone through twice.
    StopRoutines();
    StartRoutine(ReadShippedFile("Permission.txt", &RequestListedPermissions));
}

// Buttons are told apart by object name, so renaming them in the scene disables them.
void UILogo::OnClickEvent(const Ref<SceneObject>& obj) {
    if (obj->Name() == "AgreeBtn") {
        // Only agreement is stored; after a refusal the notice returns on the next run.
        Preferences::SetInt(szKey, 1);
        mNotice->SetActive(false);
        GameInit::Instance()->EnterFirstState();
        RequestPermission();
    } else if (obj->Name() == "unAgreeBtn") {
        mNotice->SetActive(false);
        Application::Quit();
    }
}
