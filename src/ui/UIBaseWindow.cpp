/*
 * Runs the tabbed frame of a window: it makes the tab buttons, creates a tab's content when the
 * tab is first selected, and keeps captions, icons and tips in step. `WindowInfos` holds the tabs
 * with their contents, and `mDisplayWindowPairs` holds indices into it in button order.
 * `mCurOpenIndex` is a position in that second list and in `TabBtns`, not an index into
 * `WindowInfos`. `Init` comes first and ends by selecting a tab; `DeInit` drops the subscriptions
 * and the effect's asset.
 */
#include "ui/UIBaseWindow.h"

#include "assets/AssetLoadTool.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "engine/scene/Instantiate.h"
#include "ui/UIBase.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIGeneralItem.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr std::string_view kSelectedCaption = "[b][6e510a]{0}[-][/b]";
constexpr std::string_view kUnselectedCaption = "[b][fceda5]{0}[-][/b]";
/// The form that is a bare number up to 9,999,999.
constexpr int32_t kBattlePointForm = 3;
constexpr int32_t kLargestPlainBattlePoint = 9'999'999;

}  // namespace

void UIBaseWindow::Init(const Ref<UIInfo>& uiInfo) {
    InitBase(uiInfo);
    for (const Ref<UISystemTabInfo>& tab : uiInfo->DetailInfo->AllTabs()) {
        const std::string& name = tab->ClassName;
        mTabInfoDic.Set(name, tab);
        // A pair that `WindowInfos` already lists is kept, along with its content.
        if (PairIndex(name) < 0) WindowInfos.Add({name, nullptr});
        // An empty `mCustomTabs` means no filter. The buttons follow the order of `AllTabs` here,
        // whereas `SetCustomTabs` follows the order of its own list.
        if (CanDisplayWindow(name) && (mCustomTabs.IsEmpty() || mCustomTabs.Contains(name)))
            mDisplayWindowPairs.Add(PairIndex(name));
    }
    InitBtns();
}

void UIBaseWindow::InitBase(const Ref<UIInfo>& uiInfo) {
    mUIInfo = uiInfo;
    if (BattlePointLabel) Hooks().listenBattlePoint(mSubscriptions, {this, &UIBaseWindow::OnBattlePointChange});
    mSubscriptions.Add<std::string, bool>(MessengerKeyDefine::Key_SystemTabTips,
                                          {this, &UIBaseWindow::SetTabTipsState});
    for (const Ref<UIGeneralItem>& button : TabBtns)
        UIHelper::AddBtnClickEvent(button->Owner(), this, "OnClickEvent", button->Owner());
    if (CloseBtn) UIHelper::AddBtnClickEvent(CloseBtn, this, "Close");

    const std::string& effect = uiInfo->DetailInfo->TabSelectedEffect;
    if (TabSelEffectObj && !effect.empty()) {
        // The asset's name is the part after the last slash. Without a slash, `rfind` gives
        // `npos`, and adding 1 wraps to 0, so the whole path is the name.
        mTabSelAssetHolder = AssetLoadTool::Instance().LoadAsset(effect, effect.substr(effect.rfind('/') + 1),
                                                                 {this, &UIBaseWindow::OnTabEffectLoaded});
    }
    // Fills the label at once instead of waiting for a change; the argument is ignored.
    OnBattlePointChange(0);
}

void UIBaseWindow::DeInit() {
    // The handlers are bound to this object, so they must be gone before it is.
    mSubscriptions.RemoveAll();
    AssetHolder::Release(mTabSelAssetHolder);
}

void UIBaseWindow::OnTabEffectLoaded(const Ref<AssetHolder>& holder) {
    // A result for a holder other than the current one is dropped.
    if (holder != mTabSelAssetHolder) return;
    if (const Ref<SceneObject> effect = holder->Asset.As<SceneObject>())
        Instantiate(effect, TabSelEffectObj)->GetTransform()->ResetLocal();
}

bool UIBaseWindow::CanDisplayWindow(const std::string& tabClassName) const {
    return Hooks().isSystemOpen(tabClassName);
}

void UIBaseWindow::InitBtns() {
    const int32_t count = mDisplayWindowPairs.Count();
    // With nothing to display, the buttons stay as they are and no tab is selected.
    if (count == 0) return;
    // Missing buttons are copied from the first, so the template must supply at least one.
    while (TabBtns.Count() < count) {
        const Ref<SceneObject> model = TabBtns.First()->Owner();
        TabBtns.Add(UIBase::Instantiate(model, TabGrid->GetTransform(), model->Name())->GetComponent<UIGeneralItem>());
    }
    for (int32_t index = 0; index < TabBtns.Count(); ++index) TabBtns[index]->Owner()->SetActive(index < count);
    TabGrid->Arrange();

    const Ref<UISystemTabInfo> defaultTab = mUIInfo->DetailInfo->DefaultTab();
    const std::string& wanted = mUIInfo->Entrance.empty() && defaultTab ? defaultTab->ClassName : mUIInfo->Entrance;
    // A name that is not displayed gives -1, which becomes 0, the first tab.
    const int32_t selected = std::max(DisplayIndex(wanted), 0);
    for (int32_t index = 0; index < count; ++index) {
        const TabWindowPair pair = DisplayedPair(index);
        // `OnClickEvent` reads the index back out of this name, so the two must agree on its form.
        TabBtns[index]->SetName(Format("tab_{0}_{1}", index, pair.TabName));
        // The selection marks its own button, unless it is refused.
        SetTabState(pair, TabBtns[index], false);
        SetTabTipsState(pair.TabName, TabHasTips(pair.TabName));
    }
    SelectTab(selected);
}

// Takes a button position, which must be valid. Both refusals come before anything changes, so the
// previous tab stays selected.
void UIBaseWindow::SelectTab(int32_t selectIndex) {
    const std::string name = DisplayedPair(selectIndex).TabName;
    if (NeedRefreshEvent && CheckEvent && !CheckEvent(name)) return;
    if (!UIManager::Instance().CanOpenUI(name)) return;
    if (!DisplayedPair(selectIndex).Window) CreateContent(name);

    // Read again after `CreateContent`, because this is a copy and has to include the new content.
    const TabWindowPair pair = DisplayedPair(selectIndex);
    if (mCurOpenIndex >= 0) {
        const TabWindowPair old = DisplayedPair(mCurOpenIndex);
        // Tabs with the same prefab share one content object, which must not be switched off when
        // moving between them.
        if (old.Window && old.Window != pair.Window) old.Window->SetActive(false);
        SetTabState(old, TabBtns[mCurOpenIndex], false);
    }
    // Set before the event and the broadcast below, so that a listener asking `CurOpen` gets the
    // new tab.
    mCurOpenIndex = selectIndex;
    const Ref<UIGeneralItem> button = TabBtns[selectIndex];
    SetTabState(pair, button, true);
    if (sprSha) sprSha->Owner()->SetActive(mTabInfoDic[name]->ShowSpr);
    if (TabSelEffectObj) TabSelEffectObj->GetTransform()->SetPosition(button->GetTransform()->Position());
    if (pair.Window) pair.Window->SetActive(true);

    if (NeedRefreshEvent) RefreshEvent(name);
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_OpenUITab, name);
}

void UIBaseWindow::SelectTab(const std::string& tabName) {
    // An unknown tab, or the one already open, is ignored.
    const int32_t index = DisplayIndex(tabName);
    if (index >= 0 && index != mCurOpenIndex) SelectTab(index);
}

// Gives the new content to the pairs with the same prefab that have none yet. If tabs A and B
// share a prefab, opening A also fills B, and selecting B creates nothing. Should the content be
// null, the pairs stay empty and the next selection tries again.
void UIBaseWindow::CreateContent(const std::string& tabName) {
    const std::string& prefabName = mTabInfoDic[tabName]->PrefabName;
    const Ref<SceneObject> content = mUIInfo->Instantiate(prefabName, WindowRoot);
    for (TabWindowPair& pair : WindowInfos) {
        // `WindowInfos` may hold a name without tab information, so the lookup has to allow for
        // null.
        const Ref<UISystemTabInfo> tab = mTabInfoDic.GetOr(pair.TabName);
        if (!pair.Window && tab && tab->PrefabName == prefabName) pair.Window = content;
    }
}

void UIBaseWindow::SetTabState(const TabWindowPair& windowInfo, const Ref<UIGeneralItem>& item, bool sel) {
    const Ref<UISystemTabInfo> tab = mTabInfoDic[windowInfo.TabName];
    item->ExtSpr->Owner()->SetActive(sel);
    item->ExtSpr->FitToContent();
    item->Description->SetText(Format(sel ? kSelectedCaption : kUnselectedCaption, tab->TabDisplayName));
    DynamicAtlasMgr::Instance().SetUISprite(item->Icon, GetTabSpriteName(tab->Icon, sel));
}

// The icon is one name or two split by ';'. "Bag;Bag_off" gives "bag_0" when selected and
// "bag_off" when not; "Bag" alone gives "bag_0" and "Bag_0".
std::string UIBaseWindow::GetTabSpriteName(const std::string& tabIcon, bool sel) {
    const List<std::string> names = Text::Split(tabIcon, ';');
    if (!sel && names.Count() > 1) return Text::ToLower(names[1]);
    return Format("{0}_{1}", sel ? Text::ToLower(names[0]) : names[0], 0);
}

void UIBaseWindow::SetCustomTabs(const List<std::string>& tabs) {
    mCustomTabs = tabs;
    // Before the first selection the list is just stored, and `Init` applies it as a filter.
    if (mCurOpenIndex < 0) return;
    List<int32_t> displayed;
    for (const std::string& tab : tabs) {
        if (PairIndex(tab) >= 0 && CanDisplayWindow(tab)) displayed.Add(PairIndex(tab));
    }
    // If none of the tabs can be displayed, the present buttons and selection remain.
    if (displayed.IsEmpty()) return;

    // Compares indices into `WindowInfos`, since positions may shift: with {0, 1, 2} shown and
    // position 2 open, a new list {2, 0} keeps that tab, now at position 0.
    const bool staysSelected = displayed.Contains(mDisplayWindowPairs[mCurOpenIndex]);
    // `Entrance` carries the open tab through `InitBtns`, and an empty one leads to the default
    // tab. `CurOpen` must be read before the list is replaced below.
    mUIInfo->Entrance = staysSelected ? CurOpen() : "";
    if (!staysSelected && CurWindow()) CurWindow()->SetActive(false);
    mDisplayWindowPairs = std::move(displayed);
    // The old position means nothing in the new list; -1 makes `SelectTab` skip resetting the
    // previous button.
    mCurOpenIndex = -1;
    InitBtns();
}

std::string UIBaseWindow::CurOpen() const { return mCurOpenIndex < 0 ? "" : DisplayedPair(mCurOpenIndex).TabName; }

Ref<SceneObject> UIBaseWindow::CurWindow() const {
    return mCurOpenIndex < 0 ? nullptr : DisplayedPair(mCurOpenIndex).Window;
}

void UIBaseWindow::OnClickEvent(const Ref<SceneObject>& obj) {
    // "tab_2_Bag" gives index 2. The parts after the index are unused, so a tab name may contain
    // underscores.
    const List<std::string> parts = Text::Split(obj->Name(), '_');
    if (parts[0] != "tab") return;
    if (const int32_t index = Parse<int32_t>(parts[1]); index != mCurOpenIndex) SelectTab(index);
}

void UIBaseWindow::Close() {
    if (!mUIInfo) return;
    UIManager::Instance().CloseUI(mUIInfo->DetailInfo->ClassName);
    UIManager::PlayClickSound();
}

void UIBaseWindow::OnBattlePointChange(int32_t) {
    if (!BattlePointLabel) return;
    if (!BattlePointLabel->Font()) BattlePointLabel->SetFont(UIManager::BaseWindowBPFontXin());
    const int32_t points = Hooks().ownBattlePoint();
    // 9,999,999 is still written in full, while 10,000,000 goes through `BattlePointChange`.
    BattlePointLabel->SetText(points > kLargestPlainBattlePoint ? UIHelper::BattlePointChange(points, kBattlePointForm)
                                                                : ToText(points));
}

bool UIBaseWindow::TabHasTips(const std::string& tabName) const {
    return UIManager::Instance().GetTipStateByClassName(tabName);
}

void UIBaseWindow::SetTabTipsState(const std::string& tabName, bool show) {
    // The message may name a tab that this window does not display, which gives -1 and is ignored.
    const int32_t index = DisplayIndex(tabName);
    if (index >= 0 && TabBtns[index]->ExtObj) TabBtns[index]->ExtObj->SetActive(show);
}

void UIBaseWindow::SetSafeAreaAnchor() {
    Hooks().setSafeAreaAnchor(SpecialScreenLeft, SpecialScreenRight, mCurScreenOrentation);
}

void UIBaseWindow::OnActivate() {
    // `OnDeactivate` sends the matching false, so `IsOptMainCamera` must not change while the
    // window is active.
    if (IsOptMainCamera) UIManager::Instance().OptMainCameraWhenUIOpen(true);
}

void UIBaseWindow::OnDeactivate() {
    if (IsOptMainCamera) UIManager::Instance().OptMainCameraWhenUIOpen(false);
}

int32_t UIBaseWindow::PairIndex(const std::string& tabName) const {
    return WindowInfos.FindIndex([&](const TabWindowPair& pair) { return pair.TabName == tabName; });
}

int32_t UIBaseWindow::DisplayIndex(const std::string& tabName) const {
    // An unknown name becomes -1 in `PairIndex`, and no displayed entry is negative, so it is not
    // found here either.
    return mDisplayWindowPairs.IndexOf(PairIndex(tabName));
}
