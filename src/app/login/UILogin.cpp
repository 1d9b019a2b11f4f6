#include "app/login/UILogin.h"

#include "app/GameClient.h"
#include "app/GameInit.h"
#include "app/GameReports.h"
#include "app/login/GameLogin.h"
#include "app/login/ServerLstMgr.h"
#include "app/login/UIServerLstEx.h"
#include "app/screens/ShippedFiles.h"
#include "assets/update/ResUpdateMgr.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "core/sdk/NtModule.h"
#include "data/StringsMgr.h"
#include "engine/render/Texture.h"
#include "engine/storage/Preferences.h"
#include "engine/web/WebRequest.h"
#include "net/DovNetAgent.h"
#include "ui/ScreenInfo.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/Toggle.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr float kRefreshSeconds = 60;

void OpenUpdateNotice() { UIManager::Instance().OpenUI("UIUpdateNotice"); }

/// The key of the text that says why the player may not enter; empty when nothing speaks against it.
std::string_view ObstacleAt(const ServerInfo& server) {
    if (server.eState == eServerState::Server_State_Close) return "UILogin_ServerNotOpen";
    const bool isFull = server.eState == eServerState::Server_State_Hot;
    return isFull && !ServerLstMgr::Instance().IsCurSelServerLogined() ? "cstr_ServerHotDesc" : "";
}

}  // namespace

bool UILogin::IsPrivacyAgree() { return Preferences::GetInt(Key_PrivacyAgree) > 0; }

void UILogin::SetIsPrivacyAgree(bool isAgreed) {
    Preferences::SetInt(Key_PrivacyAgree, isAgreed ? 1 : 0);
    Preferences::Save();
}

void UILogin::OnCreate() {
    UpdateNotice->onClick.Add(Handler(&OpenUpdateNotice));
    for (const Ref<SceneObject>& button : needAddEventBtns)
        UIHelper::AddBtnClickEvent(button, this, "OnClickEvent", button);

    StartRoutine(ReadShippedFile("version_font.txt", [this](const Ref<WebRequest>& file) {
        tipsWordLb->SetText(Text::Replace(file->Text(), "\\n", "\n"));
    }));
    if (GameInit::Instance()->customLogo && mBgTexture) {
        StartRoutine(ReadShippedFile("login_tex.png", [this](const Ref<WebRequest>& file) {
            mBgTexture->SetMainTexture(Texture::Decode(file->Content()));
            mBgTexture->Owner()->SetActive(true);
        }));
    }
    PrivacyToggle->Owner()->SetActive(false);
    SetIsPrivacyAgree(true);
}

Routine UILogin::LoadLogoTexture() {
    return ReadShippedFile("login_logo.png", [this](const Ref<WebRequest>& file) {
        mBgLogo->SetMainTexture(Texture::Decode(file->Content()));
        mBgLogo->FitToContent();
    });
}

void UILogin::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    mSubscriptions.Add<bool>(MessengerKeyDefine::Key_GetSvrLstState, {this, &UILogin::OnServerLstGet});
    mSubscriptions.Add(MessengerKeyDefine::Key_BackToSelectSever, {this, &UILogin::ShowLoginUI});
    mSubscriptions.Add(MessengerKeyDefine::Key_SdkLoginSucc, {this, &UILogin::SdkLoginSucc});

    mSwitchAcc->SetActive(true);
    if (const std::optional<RememberedAccount> last = RememberedAccount::Read()) {
        mInputAccount->SetValue(last->account);
        mInputPwd->SetValue(last->password);
    }
    zoom->SetLocalScale(zoom->LocalScale() * ScreenInfo::Instance().CoverScale());
    SetVersion(GameInit::Instance()->mVersion);
    ShowLoginUI();
}

void UILogin::CloseWindow() {
    UIBase::CloseWindow();
    mSubscriptions.RemoveAll();
}

void UILogin::OnClickEvent(const Ref<SceneObject>& objChild) {
    const std::string name = objChild->Name();
    if (name == "btnLogin") StartLogin();
    if (name == "btnEnterGame") StartLoginEx();
    if (name == "btnSelectServer") ShowServerLst();
    if (name == "btnExchangeAccount") NtModule::DoSwitchAccount("logout");
    if (name == "StartSDKLogin") StatrSDKLogin();
    if (name == "updatanoticeBtn") OpenUpdateNotice();
}

void UILogin::SetVersion(const std::string& strVer) {
    mVersionLabel->SetText(
        StringsMgr::Get("STR_VersionCode", strVer, ZebPack::ResUpdateMgr::Instance().RemoteVersion()));
}

void UILogin::ShowLoginUI() {
    mServerLst->Owner()->SetActive(false);
    mServerSelUI->SetActive(false);
    StatrSDKLogin();
    mLoginUI->SetActive(false);
    mSDKLoginUI->SetActive(true);
}

void UILogin::StatrSDKLogin() {
    if (GameLogin::HasAccount())
        SdkLoginSucc();
    else
        GameClient::Instance()->gameLogin()->StartLogin();
}

void UILogin::SdkLoginSucc() {
    mSDKLoginUI->SetActive(false);
    OpenUpdateNotice();
    GetServerLst();
}

void UILogin::StartLogin() {
    if (mInputAccount->Value().empty()) return UIManager::PushScreenTip("Pls Input the Account");
    if (mInputPwd->Value().empty()) return UIManager::PushScreenTip("Pls input the PassWord");

    NtModule::SessionID = DovNetAgent::Instance()->Token = mInputAccount->Value();
    GameClient::Instance()->gameLogin()->SetMyPassword(mInputPwd->Value());
    GetServerLst();
    OpenUpdateNotice();
    mLoginUI->SetActive(false);
}

void UILogin::Restart(Ref<RunningRoutine>& running, Routine routine) {
    StopRoutine(running);
    running = StartRoutine(std::move(routine));
}

void UILogin::GetServerLst() { Restart(mListRequest, ServerLstMgr::Instance().RequestServerLst()); }

void UILogin::OnServerLstGet(bool succ) {
    if (succ && mServerLst->Owner()->Active())
        ShowServerLst();
    else if (succ)
        ShowSelectServer();
    Restart(mRefreshWait, RefreshLater());
}

Routine UILogin::RefreshLater() {
    co_await Seconds(kRefreshSeconds);
    GetServerLst();
}

void UILogin::ShowSelectServer() {
    mServerSelUI->SetActive(true);
    mLoginUI->SetActive(false);
    mSDKLoginUI->SetActive(false);

    const Ref<ServerInfo> server = ServerLstMgr::Instance().mCurServerInfo;
    mSelServerObj->Description->SetText(server ? server->ClientName : StringsMgr::Get("LoginNoServerList"));
    mSelServerObj->ExtSpr->Owner()->SetActive(static_cast<bool>(server));
    if (server) mSelServerObj->ExtSpr->SetSpriteName(UIHelper::GetSrvState(server->eState));
    Restart(mMyServersRequest, ServerLstMgr::Instance().LoadMyServerLst());
}

void UILogin::ShowServerLst() {
    mServerLst->Display();
    mServerSelUI->SetActive(false);
}

void UILogin::StartLoginEx() {
    const Ref<ServerInfo> server = ServerLstMgr::Instance().mCurServerInfo;
    if (!server) return UIManager::PushScreenTip(StringsMgr::Get("UILogin_MustChooseServer"));
    if (const std::string_view obstacle = ObstacleAt(*server); !obstacle.empty()) {
        UIManager::PushScreenTip(StringsMgr::Get(obstacle));
        if (!GameInit::Instance()->IsSuperDebugger) return;
    }
    GameClient::Instance()->gameLogin()->StartLogin();
    GameReports::SelectServer(*server);
}
