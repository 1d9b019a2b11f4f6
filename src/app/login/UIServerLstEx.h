#pragma once

#include "base/Math.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class ScrollView;
class ScrollViewExtension;
class UILogin;
class UIMainGeneralItem;
class WidgetButton;
class WidgetGrid;
struct ServerInfo;

/// The server list inside the login window: tabs for groups of servers, and the servers of the chosen tab.
/// Tabs and servers carry their ids in their objects' names. It must be hidden in its template.
class UIServerLstEx final : public Component {
public:
    /// The other tabs are numbered groups, from 1.
    static constexpr int32_t kMyServersTab = 0;
    static constexpr int32_t kRecommendedTab = -1;

    WeakRef<UILogin> mLoginUI;
    int32_t mServerGroupCount = 10;
    Ref<ScrollView> mServerGroupView;
    Ref<WidgetGrid> mServerGroupGrid;
    Ref<UIMainGeneralItem> mServerGroupTemp;
    Ref<ScrollView> mServerView;
    Ref<WidgetGrid> mServerGrid;
    Ref<UIMainGeneralItem> mServerTemp;
    /// Lies on the marked server.
    Ref<SceneObject> mSeverItemSelObj;
    Ref<WidgetButton> ClostBtn;
    /// Hidden while the list is shown.
    Ref<SceneObject> LogoObj;
    int32_t mCurSelGroupId = kMyServersTab;
    int32_t mCurSelServerId = 0;
    std::string mSelGroupIconName = "ts_btn02_zi";
    std::string mUnSelGroupIconName = "ts_btn01";
    Color unSelGroupItemColor = Color::FromBytes(85, 64, 25, 255);
    Color selGroupItemColor = Color::FromBytes(252, 245, 223, 255);
    Color unSelListItemColor = Color::FromBytes(85, 64, 25, 255);
    Color selListItemColor = Color::White();

    void Display();
    /// Makes the marked server the current one.
    void CloseServerLst();
    void OnClickEvent(const Ref<SceneObject>& obj);
    void ChooseOldSever(bool isOk);

    void RefreshGroupList();
    void RefreshServerLst();
    void RefreshGroupItemLabel();
    void RefreshListItemLabel();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void AttachTabList();
    void OnRefreshGroupItem(const Ref<SceneObject>& obj, int32_t index, const Ref<ScrollViewExtension>& caller);
    void ShowTabState(const Ref<SceneObject>& tab);
    std::string TitleOf(int32_t tab) const;
    /// 0 for a server that is in no group.
    int32_t GroupOf(const ServerInfo& server) const;
    List<Ref<ServerInfo>> ServersOfTab() const;
    void Mark(const Ref<SceneObject>& item);

    List<int32_t> mGroupList;
    Ref<ScrollViewExtension> mExtension;
    Subscriptions mSubscriptions;
    bool mInit = false;
};
