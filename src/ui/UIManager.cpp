/*
 * Opens, stacks and closes windows around one record per window class, whose OpenState goes from
 * Closed through WaitingForLoad to Opened and back. OpenUI checks the gates and asks for the
 * bundle; OnUIResLoadCallback then builds the window, runs its hooks and raises it if needed;
 * CloseUI tears it down and releases the bundle. Hooks and listeners may call back into these
 * methods at almost any step, so state is set before outside code runs and checked again
 * afterwards. Tab names are resolved to their window's class name before a record is touched, and
 * mClosing holds what was asked of a window while it is being torn down.
 */
#include "ui/UIManager.h"

#include "assets/ResourceManager.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "data/StringsMgr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "lua/LuaScriptMgr.h"
#include "ui/IUIManager.h"
#include "ui/UIBaseWindow.h"
#include "ui/notices/PushMsgManager.h"
#include "widgets/Panel.h"

namespace {

// Local z per unit of StartOrder: a window with StartOrder 200 is placed at z = -2000, so higher
// layers get lower z values.
constexpr float kDepthPerOrder = -10;

/// A listener that fails must not leave a window half opened or half closed.
template <class Argument>
void Announce(const Symbol& event, const Argument& argument) {
    Guarded(event.Text(), [&] { Messenger<Argument>::Broadcast(event, argument); });
}

}  // namespace

// The script table is looked up again on each call until it is found, then kept. Once the Lua
// environment is disposed the kept reference is no longer handed out, so callers must cope with an
// empty result.
Ref<IUIManager> UIManager::LuaInstance() {
    if (LuaScriptMgr::IsLuaEnvDisposed()) return nullptr;
    Ref<IUIManager>& twin = Instance().mLuaInstance;
    if (!twin) twin = LuaScriptMgr::GetLuaMemberInPath<IUIManager>("UIManager");
    return twin;
}

// Two gates in a row: the client hook, then the script's own CanOpenUI, which is skipped while
// there is no script table. Only a refusal by the hook shows a tip here.
bool UIManager::CanOpenUI(Name uiClassName) {
    if (Hooks().isSystemOpen(uiClassName)) {
        const Ref<IUIManager> twin = LuaInstance();
        return !twin || twin->CanOpenUI(uiClassName);
    }
    if (const Ref<UISystemDetailInfo> detail = GetUISystemDetailInfo(uiClassName))
        PushScreenTip(StringsMgr::Get("cstr_systemnoopen", detail->DisplayName));
    return false;
}

// A tab's name misses the first lookup, since records are kept under window names. It then reaches
// the window's existing record through the detail, so a window and its tabs share one record.
Ref<UIInfo> UIManager::GetOrAddUIInfo(Name uiClassName) {
    if (const Ref<UIInfo> info = GetUIInfo(uiClassName)) return info;
    const Ref<UISystemDetailInfo> detail = GetUISystemDetailInfo(uiClassName);
    if (!detail) {
        Log::Error("{0} not config in systemopen.txt or systemtab.txt", uiClassName);
        return nullptr;
    }
    Ref<UIInfo>& info = mUIInfos.GetOrAdd(detail->ClassName);
    if (!info) {
        info = New<UIInfo>();
        info->DetailInfo = detail;
        // The load callback is given only the bundle's name, so the record must be found by that
        // too.
        mAbNameUIInfoCachedDic.Set(detail->AssetBundleName, info);
    }
    return info;
}

void UIManager::OpenUI(Name uiClassName, const Ref<UIData>& uidata) {
    if (!CanOpenUI(uiClassName)) return;
    const Ref<UIInfo> info = GetOrAddUIInfo(uiClassName);
    if (!info) return;
    const Ref<UISystemDetailInfo> detail = info->DetailInfo;
    // The window is in the middle of CloseUI. The request is kept, with copies of the name and
    // data, and CloseUI runs it at its end; a later request replaces an earlier one.
    if (Callback<>* afterClosing = mClosing.Find(detail->ClassName)) {
        *afterClosing = [this, uiClassName, uidata] { OpenUI(uiClassName, uidata); };
        return;
    }
    if (info->OpenState == eUIState::Opened) return ShowAgain(info, uiClassName);

    // This also happens while the bundle is still loading: a second request changes the data and
    // entrance of the window to come, but starts no second load. Without new data, what AddUIData
    // stored earlier stays.
    if (uidata) info->ReplaceData(uidata);
    // Empty when the window was asked for by its own name, otherwise the name of the tab.
    info->Entrance = uiClassName == detail->ClassName ? "" : uiClassName;
    if (info->OpenState == eUIState::WaitingForLoad) return;
    if (info->RootUI) return Log::Error("The ui : {0} not close,but the state is closed", detail->ClassName);
    // Set before the request, because OnUIResLoadCallback ignores a bundle whose window is not
    // waiting for it.
    info->OpenState = eUIState::WaitingForLoad;
    ResourceManager::Instance().LoadAllAssets(detail->AssetBundleName, eAssetLoadQueue::Quick, this,
                                              {this, &UIManager::OnUIResLoadCallback});
    Announce(MessengerKeyDefine::Key_OpenUI, detail->ClassName);
}

// Hidden or covered, the window is already built, so it is only activated, turned to the requested
// tab and raised if another now stands over it.
void UIManager::ShowAgain(const Ref<UIInfo>& info, Name uiClassName) {
    const Ref<UIBase> window = info->RootUI;
    const std::string& className = info->DetailInfo->ClassName;
    if (!window) return Log::Error("The ui : {0} closed,but the state open", className);
    window->Owner()->SetActive(true);
    if (uiClassName != className && window->BaseWindow) window->BaseWindow->SelectTab(uiClassName);
    StandOverRaised(info);
}

void UIManager::OnUIResLoadCallback(std::string_view abName, const Ref<Bundle>& bundle) {
    const Ref<UIInfo> info = mAbNameUIInfoCachedDic.GetOr(abName);
    if (!info) return ResourceManager::Instance().ReleaseAllAssets(abName, this);
    // The window was closed while loading; CloseUI has already released the bundle.
    if (info->OpenState != eUIState::WaitingForLoad) return;
    const std::string& className = info->DetailInfo->ClassName;
    info->SetAsset(bundle);
    const Ref<UIBase> window = CreateWindow(info);
    // CloseUI puts the record back to Closed and releases the bundle, so that the window can be
    // asked for again.
    if (!window) return CloseUI(className);

    // From here on, each step runs code that may close the window again.
    if (info->OpenState == eUIState::WaitingForLoad) ApplyMutex(className);
    // RootUI is not set yet, so a CloseUI during the steps above could not see the new object. It
    // has to be removed here.
    if (info->OpenState != eUIState::WaitingForLoad) {
        window->Owner()->SetActive(false);
        return DestroyLater(window->Owner());
    }
    info->RootUI = window;
    info->OpenState = eUIState::Opened;
    // A new instance has its template's orders, so a lift left from the previous one must not be
    // counted.
    info->Lift = 0;
    Guarded(className, [&] { window->OpenWindow(Font, info); });
    if (info->RootUI == window && window->BaseWindow) Guarded(className, [&] { window->BaseWindow->Init(info); });
    // OpenWindow or Init may have closed the window, or closed and replaced it. It must then be
    // neither raised nor announced as opened.
    if (info->RootUI != window) return;
    StandOverRaised(info);
    Announce(MessengerKeyDefine::Key_UIOpened, className);
}

void UIManager::StandOverRaised(const Ref<UIInfo>& info) {
    // Shown last, it goes over a window of its layer or a lower one that was raised over its own, as the dialog over
    // the window from which a talk was begun.
    const int32_t layer = info->DetailInfo->StartOrder;
    const std::optional<int32_t> beneath = HighestShown(
        [&](const UIInfo& other) { return &other != info.Get() && other.DetailInfo->StartOrder <= layer; });
    // With this window at 200 and another of its layer or a lower one raised to 250, it moves to
    // 251. If the highest stands at 200 or less, nothing changes.
    if (beneath && *beneath > info->Order()) StandAt(info, *beneath + 1);
}

void UIManager::StandAt(const Ref<UIInfo>& info, int32_t order) {
    if (!info->RootUI) return;
    // It goes over the window at `order - 1` but never reaches the layer above that one's, which stays over it
    // however often windows are raised over each other.
    std::optional<int32_t> above;
    // Finds the lowest StartOrder that is at or above the wanted order. With layers 100, 200 and
    // 300, order 151 is capped at 199 and stays 151, while order 200, wanted over a window at 199,
    // becomes 199.
    for (const auto& [name, detail] : mSystemInfoDic) {
        if (detail->StartOrder >= order) above = std::min(above.value_or(detail->StartOrder), detail->StartOrder);
    }
    if (above) order = std::min(order, *above - 1);
    // Read before Lift changes, since the effects below are compared with the order held until
    // now.
    const int32_t was = info->Order();
    const int32_t lift = std::max(0, order - info->DetailInfo->StartOrder);
    // Only the difference to the previous lift is added, so repeated calls do not pile up: going
    // from lift 20 to 51 moves each panel by 31, and the distances between panels stay.
    const int32_t by = lift - std::exchange(info->Lift, lift);
    const Ref<SceneObject> window = info->RootUI->Owner();
    for (const Ref<Panel>& panel : window->GetComponentsInChildren<Panel>(Hidden::Include)) {
        if (const auto own = panel->OwnSortingOrder()) panel->SetSortingOrder(*own + by);
    }
    // Effects that took their order from its panels go with them; those that have not yet still hold the template's
    // small marks, beneath the window's order, and take the new one when they show.
    for (const Ref<Renderer>& renderer : window->GetComponentsInChildren<Renderer>(Hidden::Include)) {
        if (renderer->sortingOrder >= was) renderer->sortingOrder += by;
    }
}

// Windows that are loading or inactive do not count. The result is empty, rather than 0, when no
// window qualifies.
std::optional<int32_t> UIManager::HighestShown(const std::function<bool(const UIInfo&)>& counts) const {
    std::optional<int32_t> highest;
    for (const auto& [className, info] : mUIInfos) {
        if (info->OpenState != eUIState::Opened || !info->RootUI || !info->RootUI->Owner()->ActiveInHierarchy() ||
            !counts(*info))
            continue;
        highest = std::max(highest.value_or(info->Order()), info->Order());
    }
    return highest;
}

Ref<UIBase> UIManager::CreateWindow(const Ref<UIInfo>& info) {
    const Ref<UISystemDetailInfo> detail = info->DetailInfo;
    const Ref<SceneObject> object = info->Instantiate(detail->PrefabName);
    if (!object) return nullptr;
    const Ref<UIBase> window = object->GetComponent<UIBase>();
    if (!window) {
        Log::Error("UI {0} has no UIBase", detail->ClassName);
        DestroyNow(object);
        return nullptr;
    }
    // The placement is set first and kept as local values when the object goes under Root.
    object->GetTransform()->SetLocal({0, 0, kDepthPerOrder * detail->StartOrder}, {}, Vector3(1));
    object->GetTransform()->SetParent(Root, Keep::Local);
    return window;
}

void UIManager::CloseUI(Name uiClassName, bool stopTrack) {
    const Ref<UISystemDetailInfo> detail = GetUISystemDetailInfo(uiClassName);
    // A tab's name closes the whole window. Closing one that is still loading finds no RootUI, so
    // only the record is reset and the bundle released.
    const Ref<UIInfo> info = GetUIInfo(detail ? detail->ClassName : uiClassName);
    if (!info || !info->IsOpenOrLoading()) return;
    const std::string& className = info->DetailInfo->ClassName;
    // Asked again from inside its own closing, this only cancels a reopening.
    const bool isClosing = mClosing.ContainsKey(className);
    mClosing.Set(className, {});
    if (isClosing) return;

    if (info->RootUI) TearDown(info->RootUI);
    info->RootUI = nullptr;
    if (info->DetailInfo->RemoveUIDataWhenClose) Guarded(className, [&] { info->ReplaceData(nullptr); });
    info->OpenState = eUIState::Closed;
    // Copied out before the entry goes. With the entry gone and the state Closed, an OpenUI from a
    // listener below starts a real opening instead of being put off.
    const Callback<> afterClosing = mClosing[className];
    mClosing.Remove(className);
    ResourceManager::Instance().ReleaseAllAssets(info->DetailInfo->AssetBundleName, this);
    Announce(MessengerKeyDefine::Key_UIClosed, className);

    if (stopTrack) StopTrack(className);
    StepBack(className);
    // Last, so that a reopening asked for during the closing comes after the release of the bundle
    // and the step back.
    afterClosing();
}

void UIManager::TearDown(const Ref<UIBase>& window) {
    // Copied, since the name is still needed for error reports after hooks have run.
    const std::string name = window->Name();
    Announce(MessengerKeyDefine::Key_CloseUI, window);
    // Each step is guarded by itself, so a failing one skips neither the later ones nor the
    // destruction.
    Guarded(name, [&] { window->Owner()->SetActive(false); });
    Guarded(name, [&] { window->CloseWindow(); });
    Guarded(name, [&] {
        if (window->BaseWindow) window->BaseWindow->DeInit();
    });
    // Not at once: the window may be closing itself from one of its own methods.
    if (window) DestroyLater(window->Owner());
}

void UIManager::CloseAllUI() {
    PushMsgManager::Instance().ClearPushMsg();
    // Cleared before the closing, so that StepBack has no way back along which to reopen windows.
    mUITrackList.Clear();
    // The names are a copy, so closing windows and the code this runs cannot disturb the loop.
    for (const std::string& className : GetOpenedUiNameList()) {
        if (mUIInfos[className]->DetailInfo->CanDestroyByCloseAll) CloseUI(className);
    }
    Messenger<>::Broadcast(MessengerKeyDefine::Key_CloseAllUI);
}

void UIManager::OpenUITextProto(Name uiClassName, const std::optional<std::string>& param) {
    // The windows are closed before `param` is looked at, so they are gone even if no data can be
    // made. An empty text still counts as a parameter; only a missing one opens the window without
    // data.
    CloseAllUI();
    Ref<UIData> data;
    if (param) {
        data = mUIDataTypes.GetOr(uiClassName)();
        if (!data) return Log::Info("OpenUIRemote , No {0}Data Type", uiClassName);
        data->AnalyzeToData(*param, {});
    }
    OpenUI(uiClassName, data);
    Log::Info("server open ui : {0}", uiClassName);
}

List<Ref<UIInfo>> UIManager::GetUIInfos(const List<std::string>& uiClassNames) {
    List<Ref<UIInfo>> infos;
    // An unknown name leaves an empty entry, so the results keep the positions of the names.
    for (const std::string& name : uiClassNames) infos.Add(GetOrAddUIInfo(name));
    return infos;
}

Ref<UIBase> UIManager::GetUIByName(Name uiClassName) const {
    const Ref<UIInfo> info = GetUIInfo(uiClassName);
    return info ? info->RootUI : nullptr;
}

Ref<Transform> UIManager::FindObjByPath(std::string_view path) const {
    // "Shop/Root/Buy" looks for "Root/Buy" beneath the window "Shop"; "Shop" alone gives the
    // window's own transform.
    const size_t slash = path.find('/');
    const Ref<UIBase> window = GetUIByName(std::string(path.substr(0, slash)));
    if (!window) return nullptr;
    if (slash == std::string_view::npos) return window->GetTransform();
    const Ref<SceneObject> node = window->Owner()->Find(path.substr(slash + 1));
    return node ? node->GetTransform() : nullptr;
}

bool UIManager::IsOpen(Name uiClassName) const {
    const Ref<UIInfo> info = GetUIInfo(uiClassName);
    return info && info->OpenState == eUIState::Opened;
}

std::string UIManager::GetUISystemNameIncludingTabs(Name uiClassName) const {
    const Ref<UISystemDetailInfo> detail = GetUISystemDetailInfo(uiClassName);
    if (!detail) return "";
    if (detail->ClassName == uiClassName) return detail->DisplayName;
    return detail->GetSystemTabInfo(uiClassName)->TabDisplayName;
}

List<std::string> UIManager::GetOpenedUiNameList() const {
    List<std::string> names;
    for (const auto& [className, info] : mUIInfos) {
        if (info->IsOpenOrLoading()) names.Add(className);
    }
    return names;
}

// Makes the record if needed, so data can be left for a window before it is first opened.
void UIManager::AddUIData(Name uiClassName, const Ref<UIData>& data) {
    if (const Ref<UIInfo> info = GetOrAddUIInfo(uiClassName)) info->ReplaceData(data);
}

void UIManager::RemoveUIData(Name uiClassName) {
    if (const Ref<UIInfo> info = GetUIInfo(uiClassName)) info->ReplaceData(nullptr);
}

Ref<UIData> UIManager::GetUIData(Name uiClassName) const {
    const Ref<UISystemDetailInfo> detail = GetUISystemDetailInfo(uiClassName);
    const Ref<UIInfo> info = detail ? GetUIInfo(detail->ClassName) : nullptr;
    return info ? info->Data : nullptr;
}
