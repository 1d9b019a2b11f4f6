#pragma once

#include "ui/UIBaseWindow.h"

class IWealManager;
class ScrollView;

/// The frame of the welfare windows, whose tabs and buttons are what the script "WealManager" says.
class UIWealBaseWindow final : public UIBaseWindow {
public:
    Ref<ScrollView> mScroll;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void DeInit() override;
    bool CanDisplayWindow(const std::string& tabClassName) const override;
    void SetTabState(const TabWindowPair& windowInfo, const Ref<UIGeneralItem>& item, bool sel) override;

    /// Asks the script which tabs are active.
    void CacheActiveTab();
    /// Rebuilds the tabs of that window, or closes it when none is left.
    void OnRefreshTabList(const std::string& uiClassName);

private:
    Ref<IWealManager> mLuaWealManager;
    Dictionary<std::string, int32_t> mTab2IdDic;
    Subscriptions mListChanges;
};
