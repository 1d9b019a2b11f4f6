#pragma once

#include "core/Messenger.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "ui/UIInfo.h"

class AssetHolder;
class UIGeneralItem;
class Widget;
class WidgetButton;
class WidgetGrid;
class WidgetLabel;
class WidgetTexture;

/// A tab and its content, which is made when the tab is first selected unless the template holds it.
struct REFLECTED TabWindowPair {
    std::string TabName;
    Ref<SceneObject> Window;
};

/// The frame of a tabbed window: tab buttons, a close button, and one content object for each tab of "systemtab".
class UIBaseWindow : public Component {
public:
    Ref<WidgetLabel> BattlePointLabel;
    Ref<WidgetGrid> TabGrid;
    /// Holds the effect behind the selected tab, and moves onto its button.
    Ref<SceneObject> TabSelEffectObj;
    List<TabWindowPair> WindowInfos;
    /// The first is the model for more.
    List<Ref<UIGeneralItem>> TabBtns;
    /// The parent of the contents that are made at run time.
    Ref<Transform> WindowRoot;
    Ref<WidgetButton> CloseBtn;
    /// Enables the two hooks below.
    bool NeedRefreshEvent = true;
    /// Told the name of each tab that has been shown.
    Callback<std::string> RefreshEvent;
    /// Asked before a tab is shown; false keeps the present one.
    Delegate<bool(std::string)> CheckEvent;
    /// The backdrop of the tabs that ask for one.
    Ref<WidgetTexture> sprSha;
    /// Has the scripts handle the main camera while the frame is shown.
    bool IsOptMainCamera = true;
    List<Ref<Widget>> SpecialScreenLeft;
    List<Ref<Widget>> SpecialScreenRight;

    virtual void Init(const Ref<UIInfo>& uiInfo);
    virtual void DeInit();
    virtual bool CanDisplayWindow(const std::string& tabClassName) const;
    virtual void OnBattlePointChange(int32_t change);
    virtual void OnClickEvent(const Ref<SceneObject>& obj);
    virtual void Close();
    virtual void InitBtns();
    virtual bool TabHasTips(const std::string& tabName) const;
    /// By its place among the displayed tabs.
    virtual void SelectTab(int32_t selectIndex);
    virtual void SetTabState(const TabWindowPair& windowInfo, const Ref<UIGeneralItem>& item, bool sel);

    /// Does nothing for a tab that is not displayed, or selected already.
    void SelectTab(const std::string& tabName);
    /// Displays only these tabs.
    void SetCustomTabs(const List<std::string>& tabs);
    /// The selected tab's name and content; empty when there is none.
    std::string CurOpen() const;
    Ref<SceneObject> CurWindow() const;
    void SetTabTipsState(const std::string& tabName, bool show);
    static std::string GetTabSpriteName(const std::string& tabIcon, bool sel);
    void SetSafeAreaAnchor();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<UIInfo> mUIInfo;
    Dictionary<std::string, Ref<UISystemTabInfo>> mTabInfoDic;

private:
    void InitBase(const Ref<UIInfo>& uiInfo);
    void OnTabEffectLoaded(const Ref<AssetHolder>& holder);
    void CreateContent(const std::string& tabName);
    /// Places in `WindowInfos` and among the displayed tabs; -1 when absent.
    int32_t PairIndex(const std::string& tabName) const;
    int32_t DisplayIndex(const std::string& tabName) const;
    const TabWindowPair& DisplayedPair(int32_t index) const { return WindowInfos[mDisplayWindowPairs[index]]; }

    int32_t mCurOpenIndex = -1;
    Ref<AssetHolder> mTabSelAssetHolder;
    List<std::string> mCustomTabs;
    List<int32_t> mDisplayWindowPairs;  // places in WindowInfos, in the order of the buttons
    ScreenOrientation mCurScreenOrentation = ScreenOrientation::Unknown;
    Subscriptions mSubscriptions;
};
