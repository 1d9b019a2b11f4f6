#include "app/login/UIServerLstEx.h"

#include "app/login/ServerLstMgr.h"
#include "app/login/UILogin.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "data/StringsMgr.h"
#include "ui/UIHelper.h"
#include "ui/controls/ScrollViewExtension.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr int32_t kTabsShown = 10;
/// Later groups belong to a second series, which counts from 1 again.
constexpr int32_t kGroupsOfFirstSeries = 3;
constexpr int32_t kServersOfFirstSeries = 30;
constexpr int32_t kLastNumberInPlaceOfZero = 10;

/// The number after the first "_" of the object's name.
std::optional<int32_t> IdOf(const Ref<SceneObject>& object) {
    const List<std::string> parts = Text::Split(object->Name(), '_');
    return parts.HasIndex(1) ? TryParse<int32_t>(parts[1]) : std::nullopt;
}

void SetLabelColor(const Ref<SceneObject>& item, Color color) {
    item->GetComponent<UIMainGeneralItem>()->Description->SetColor(color);
}

void Fill(UIMainGeneralItem& item, const ServerInfo& server) {
    item.Description->SetText(server.ClientName);
    item.SetName(Format("server_{0:00}", server.ServerId));
    item.ExtSpr->SetSpriteName(UIHelper::GetSrvState(server.eState));
    item.ExtSpr->FitToContent();
    item.mExtendObj[0]->SetActive(server.eState == eServerState::Server_State_New);
    item.ExtObj->SetActive(false);
}

}  // namespace

void UIServerLstEx::OnCreate() {
    mInit = true;
    for (const Ref<SceneObject>& button : {mServerGroupTemp->Owner(), mServerTemp->Owner(), ClostBtn->Owner()})
        UIHelper::AddBtnClickEvent(button, this, "OnClickEvent", button);
}

void UIServerLstEx::OnActivate() {
    mSubscriptions.Add<bool>(MessengerKeyDefine::Key_YouChooseTheOldServer, {this, &UIServerLstEx::ChooseOldSever});
    LogoObj->SetActive(false);
}

void UIServerLstEx::OnDeactivate() {
    mSubscriptions.RemoveAll();
    if (LogoObj) LogoObj->SetActive(true);
}

void UIServerLstEx::Display() {
    if (!mInit && !mExtension) AttachTabList();
    mServerGroupGrid->hideInactive = true;
    mServerGroupTemp->Owner()->SetActive(false);
    Owner()->SetActive(true);

    mCurSelServerId = ServerLstMgr::Instance().mServerLstId;
    RefreshGroupList();
    RefreshServerLst();
}

void UIServerLstEx::AttachTabList() {
    mExtension = mServerGroupView->Owner()->AddComponent<ScrollViewExtension>();
    mExtension->grid = mServerGroupGrid;
    mExtension->mScrollView = mServerGroupView;
    mExtension->itemTemp = mServerGroupTemp->Owner();
    mExtension->scrollData.showCount = kTabsShown;
    mExtension->onUpdateItem += {this, &UIServerLstEx::OnRefreshGroupItem};
}

int32_t UIServerLstEx::GroupOf(const ServerInfo& server) const {
    return Divide(server.ClientIndex + mServerGroupCount - 1, mServerGroupCount);
}

void UIServerLstEx::RefreshGroupList() {
    HashSet<int32_t> groups;
    for (const auto& [id, server] : ServerLstMgr::Instance().mServerInfoLst)
        if (ServerLstMgr::Instance().EnableDisplayServer(server)) groups.Add(GroupOf(*server));
    groups.Remove(0);
    List<int32_t> newestFirst = groups.Items();
    newestFirst.Sort(std::greater());

    if (mCurSelGroupId > (newestFirst.IsEmpty() ? 0 : newestFirst.First())) mCurSelGroupId = kMyServersTab;
    mGroupList = {kMyServersTab, kRecommendedTab};
    mGroupList.AddRange(newestFirst);
    if (mExtension) mExtension->Init(mGroupList.Count(), true);
}

std::string UIServerLstEx::TitleOf(int32_t tab) const {
    if (tab == kRecommendedTab) return StringsMgr::Get("ServerListCommodServer");
    if (tab == kMyServersTab) return StringsMgr::Get("ServerListMyServer");
    const int32_t first = (tab - 1) * mServerGroupCount + 1;
    const int32_t last = tab * mServerGroupCount;
    if (tab <= kGroupsOfFirstSeries) return StringsMgr::Get("ServerListGroup", first, last);
    return Format("蛇年{0}~{1}服", first - kServersOfFirstSeries,
                  last == kServersOfFirstSeries ? kLastNumberInPlaceOfZero : last - kServersOfFirstSeries);
}

void UIServerLstEx::OnRefreshGroupItem(const Ref<SceneObject>& obj, int32_t index, const Ref<ScrollViewExtension>&) {
    const Ref<UIMainGeneralItem> item = obj->GetComponent<UIMainGeneralItem>();
    obj->SetName(Format("serverGroupId_{0}", mGroupList[index]));
    item->Description->SetText(TitleOf(mGroupList[index]));
    item->ExtSpr->Owner()->SetActive(false);
    ShowTabState(obj);
}

void UIServerLstEx::ShowTabState(const Ref<SceneObject>& tab) {
    const bool isSelected = IdOf(tab) == mCurSelGroupId;
    tab->GetComponent<WidgetButton>()->SetNormalSprite(isSelected ? mSelGroupIconName : mUnSelGroupIconName);
    SetLabelColor(tab, isSelected ? selGroupItemColor : unSelGroupItemColor);
}

List<Ref<ServerInfo>> UIServerLstEx::ServersOfTab() const {
    const ServerLstMgr& list = ServerLstMgr::Instance();
    List<Ref<ServerInfo>> servers;
    if (mCurSelGroupId == kMyServersTab || mCurSelGroupId == kRecommendedTab) {
        for (const int32_t id : mCurSelGroupId == kMyServersTab ? list.GetMyServersList() : list.GetRecommondList())
            servers.Add(list.GetServerInfo(id));
    } else {
        for (const auto& [id, server] : list.mServerInfoLst)
            if (GroupOf(*server) == mCurSelGroupId) servers.Add(server);
        servers.Sort([](const auto& left, const auto& right) { return left->ClientIndex < right->ClientIndex; });
    }
    servers.RemoveAll([&](const Ref<ServerInfo>& server) { return !server || !list.EnableDisplayServer(server); });
    return servers;
}

void UIServerLstEx::RefreshServerLst() {
    const List<Ref<ServerInfo>> servers = ServersOfTab();
    const auto items = UIHelper::InitItem(mServerGrid->GetTransform(), mServerTemp, servers.Count());
    for (int32_t index = 0; index < servers.Count(); ++index) Fill(*items[index], *servers[index]);
    mServerGrid->Arrange();

    // Before the view measures its content, of which the marker is a part.
    const int32_t marked =
        servers.FindIndex([this](const auto& server) { return server->ServerId == mCurSelServerId; });
    Mark(marked < 0 ? nullptr : items[marked]->Owner());
    mServerView->ResetPosition();
    RefreshGroupItemLabel();
    RefreshListItemLabel();
}

void UIServerLstEx::Mark(const Ref<SceneObject>& item) {
    if (item) mSeverItemSelObj->GetTransform()->SetLocalPosition(item->GetTransform()->LocalPosition());
    mSeverItemSelObj->SetActive(static_cast<bool>(item));
}

void UIServerLstEx::RefreshGroupItemLabel() {
    for (const Ref<SceneObject>& tab : mServerGroupGrid->Owner()->Children())
        if (tab->Active()) ShowTabState(tab);
}

void UIServerLstEx::RefreshListItemLabel() {
    for (const Ref<SceneObject>& item : mServerGrid->Owner()->Children())
        if (item->Active()) SetLabelColor(item, IdOf(item) == mCurSelServerId ? selListItemColor : unSelListItemColor);
}

void UIServerLstEx::OnClickEvent(const Ref<SceneObject>& obj) {
    const std::string kind = Text::Split(obj->Name(), '_').First();
    const std::optional<int32_t> id = IdOf(obj);
    if (kind == "serverGroupId" && id && id != mCurSelGroupId) {
        mCurSelGroupId = *id;
        RefreshServerLst();
    } else if (kind == "server" && id) {
        mCurSelServerId = *id;
        Mark(obj);
        CloseServerLst();
    } else if (kind == "btnCloseServerLst") {
        CloseServerLst();
    }
}

void UIServerLstEx::ChooseOldSever(bool isOk) {
    if (isOk) CloseServerLst();
}

void UIServerLstEx::CloseServerLst() {
    if (!Owner()->Active()) return;
    Owner()->SetActive(false);
    ServerLstMgr::Instance().PickServer(mCurSelServerId);
    mLoginUI->ShowSelectServer();
}
