/*
 * Lets a script decide which tabs a window offers and how their items look. `Init` fetches the
 * script object and caches the active tabs, `CanDisplayWindow` answers from that cache, and
 * `SetTabState` passes each item on to the script. A refresh message renews the cache and rebuilds
 * the tabs. `DeInit` drops the script object, which makes the next `Init` fill the cache again.
 */
#include "ui/UIWealBaseWindow.h"

#include "lua/LuaScriptMgr.h"
#include "ui/UIEvents.h"
#include "ui/controls/UIGeneralItem.h"

class IWealManager final : public LuaInterface {
public:
    Dictionary<std::string, int32_t> GetActiveWealTabNamesByClassName(std::string_view uiClassName) const {
        // The method's own name is passed as the script function to call, so renaming a method
        // here breaks the call.
        return Call<Dictionary<std::string, int32_t>>(__func__, uiClassName);
    }
    void SetTabItem(const Ref<UIGeneralItem>& tabItem, std::string_view uiClassName, std::string_view tabName,
                    std::string_view tabDisplayName, bool isSel) const {
        Call(__func__, tabItem, uiClassName, tabName, tabDisplayName, isSel);
    }
};

void UIWealBaseWindow::Init(const Ref<UIInfo>& uiInfo) {
    mListChanges.Add<std::string>(MessengerKeyDefine::Key_RefreshWealList, {this, &UIWealBaseWindow::OnRefreshTabList});
    mUIInfo = uiInfo;
    if (!mLuaWealManager) {
        mLuaWealManager = LuaScriptMgr::GetLuaMemberInPath<IWealManager>("WealManager");
        // Needs `mUIInfo`, and comes before the base `Init` so that `CanDisplayWindow` has its
        // answers by then.
        CacheActiveTab();
    }
    UIBaseWindow::Init(uiInfo);
}

void UIWealBaseWindow::DeInit() {
    mListChanges.RemoveAll();
    UIBaseWindow::DeInit();
    mLuaWealManager = nullptr;
}

void UIWealBaseWindow::CacheActiveTab() {
    mTab2IdDic.Clear();
    if (mLuaWealManager && mUIInfo)
        mTab2IdDic = mLuaWealManager->GetActiveWealTabNamesByClassName(mUIInfo->DetailInfo->ClassName);
}

bool UIWealBaseWindow::CanDisplayWindow(const std::string& tabClassName) const {
    return mTab2IdDic.ContainsKey(tabClassName);
}

void UIWealBaseWindow::SetTabState(const TabWindowPair& windowInfo, const Ref<UIGeneralItem>& item, bool sel) {
    if (!mLuaWealManager || !mUIInfo) return;
    mLuaWealManager->SetTabItem(item, mUIInfo->DetailInfo->ClassName, windowInfo.TabName,
                                mTabInfoDic[windowInfo.TabName]->TabDisplayName, sel);
}

void UIWealBaseWindow::OnRefreshTabList(const std::string& uiClassName) {
    if (!mUIInfo || uiClassName != mUIInfo->DetailInfo->ClassName) return;
    CacheActiveTab();
    List<std::string> active;
    for (const Ref<UISystemTabInfo>& tab : mUIInfo->DetailInfo->AllTabs()) {
        // The tabs keep the order of `AllTabs`; the script's dictionary only filters them.
        if (CanDisplayWindow(tab->ClassName)) active.Add(tab->ClassName);
    }
    if (active.IsEmpty())
        Close();
    else
        SetCustomTabs(active);
}
