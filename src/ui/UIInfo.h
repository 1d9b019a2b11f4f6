#pragma once

#include <string>
#include <string_view>

#include "base/Dictionary.h"
#include "core/values/CostData.h"
#include "data/TabFileEx.h"
#include "ui/UIData.h"

class Bundle;
class SceneObject;
class Transform;
class UIBase;

/// One tab of a tabbed window: a row of "systemtab".
struct REFLECTED UISystemTabInfo final : Object {
    std::string ClassName;
    /// Tabs with the same template share one instance of it.
    std::string PrefabName;
    std::string BelongSystem;
    bool IsDefault = false;
    /// The selected icon's name, and optionally ";" and the unselected one's.
    std::string Icon;
    std::string TitleSprite;
    std::string TabDisplayName;
    /// The frame's backdrop shows while this tab is selected.
    bool ShowSpr = false;

    /// The columns of "systemtab", found once for the table.
    struct Columns;
    NOT_REFLECTED static Ref<UISystemTabInfo> Parse(const TabRow& row, const Columns& columns);
};

struct UISystemTabInfo::Columns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn className = Find("ClassName"), prefabName = Find("PrefabName"), belongSystem = Find("BelongSystem"),
              isDefault = Find("Default"), icon = Find("Icon"), titleSprite = Find("TitleSpr"),
              tabDisplayName = Find("TabDisplayName"), showSpr = Find("ShowSpr");
};

/// One window: a row of "systemopen", its tabs and its red dots.
class REFLECTED UISystemDetailInfo final : public Object {
public:
    std::string ClassName;
    std::string AssetBundleName;
    std::string PrefabName;
    std::string DisplayName;
    /// The base of its panels' sorting orders.
    int32_t StartOrder = 0;
    bool RemoveUIDataWhenClose = false;
    bool CanDestroyByCloseAll = false;
    /// The bundle of the effect behind the selected tab.
    std::string TabSelectedEffect;
    bool CanOpenWhenPlayerDead = false;
    List<eCurrencyType> DisplayCurrencyArray;

    /// The columns of "systemopen", found once for the table.
    struct Columns;
    NOT_REFLECTED static Ref<UISystemDetailInfo> Parse(const TabRow& row, const Columns& columns);

    void AddTab(const Ref<UISystemTabInfo>& tab) { mTabs.Add(tab); }
    List<Ref<UISystemTabInfo>> AllTabs() const { return mTabs; }
    Ref<UISystemTabInfo> DefaultTab() const;
    Ref<UISystemTabInfo> GetSystemTabInfo(std::string_view name) const;

    bool HasTips() const { return !mTipStates.IsEmpty(); }
    void SetTipState(std::string_view className, bool state);
    /// The window itself has a red dot while any of its tabs has one.
    bool GetTipState(std::string_view className) const;
    void ClearTipsState() { mTipStates.Clear(); }

private:
    HashSet<std::string> mTipStates;
    List<Ref<UISystemTabInfo>> mTabs;
};

struct UISystemDetailInfo::Columns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn className = Find("ClassName"), assetBundleName = Find("AbName"), prefabName = Find("PrefabName"),
              displayName = Find("DisplayName"), startOrder = Find("StartOrder"), removeUIData = Find("RemoveUIData"),
              canBeClosed = Find("CanBeClosed"), tabSelectedEffect = Find("TabSelEffect"),
              canOpenWhenPlayerDead = Find("CanOpenWhenPlayerDead"), currencies = Find("CurrencyArray");
};

enum class eUIState : int32_t { WaitingForLoad, Opened, Closed, CloseAfterLoad, Count };

/// What the manager knows of a window that has been asked for. It lasts across openings.
class REFLECTED UIInfo final : public Object {
public:
    /// Empty while the window is not created.
    Ref<UIBase> RootUI;
    Ref<UIData> Data;
    Ref<UISystemDetailInfo> DetailInfo;
    /// The tab through which the window was last asked for; empty when it was by its own name.
    std::string Entrance;
    eUIState OpenState = eUIState::Closed;

    bool IsOpenOrLoading() const { return OpenState == eUIState::Opened || OpenState == eUIState::WaitingForLoad; }
    /// The sorting order at which its window's panels start: its `StartOrder`, or higher while it stands raised.
    int32_t Order() const { return DetailInfo->StartOrder + Lift; }
    /// How far the manager has raised its window above its `StartOrder`; 0 again at each opening.
    int32_t Lift = 0;
    /// Releases the data that it replaces.
    void ReplaceData(const Ref<UIData>& data);

    void SetAsset(const Ref<Bundle>& bundle) { mBundle = bundle; }
    /// A copy of a template of the window's bundle. Its hooks wait until it is given a parent.
    Ref<SceneObject> Instantiate(const std::string& name) const;
    /// The same as a tab: under `parent`, in the window's sorting orders and with the default font.
    Ref<SceneObject> Instantiate(const std::string& name, const Ref<Transform>& parent) const;

private:
    Ref<Bundle> mBundle;
};
