// How windows bear on each other and on the rest of the screen: back navigation, exclusion, locks and red dots.

#include "core/Messenger.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "ui/IUIManager.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"

namespace {

/// True when this was the first lock taken, or the last one dropped.
bool ChangeLock(HashSet<std::string>& locks, bool take, const std::string& name) {
    // Locks are kept by name: taking a name twice counts once, and dropping one that is not held
    // gives false. Taking A, taking B, dropping A, dropping B gives true, false, false, true.
    return take ? locks.Add(name) && locks.Count() == 1 : locks.Remove(name) && locks.IsEmpty();
}

}  // namespace

void UIManager::OpenUITrack(const Ref<UIBase>& requestTrackUI, Name uiClassName, const Ref<UIData>& uidata) {
    if (!requestTrackUI) return OpenUI(uiClassName, uidata);
    if (!CanOpenUI(uiClassName)) return;
    const Ref<UISystemDetailInfo> target = GetUISystemDetailInfo(uiClassName);
    const std::string requester = requestTrackUI->ClassName();
    if (!target || requester == target->ClassName) return;

    // The track runs from newest to oldest: A opening B makes it [B, A], and B opening C makes it
    // [C, B, A]. A requester that is not at the head starts a new track from itself.
    if (mUITrackList.IsEmpty() || mUITrackList.First() != requester) mUITrackList = {requester};
    mUITrackList.Insert(0, target->ClassName);
    // Hidden, not closed, so that the requester keeps its place in the track for `StepBack`.
    if (IsOpen(target->ClassName) && IsUIMutex(requester, target->ClassName)) requestTrackUI->Owner()->SetActive(false);
    OpenUI(uiClassName, uidata);
}

void UIManager::StepBack(Name closed) {
    if (const int32_t place = mUITrackList.IndexOf(closed); place >= 0) {
        // Unlinked before anything is closed, since each closing comes back here.
        const List<std::string> track = mUITrackList;
        mUITrackList.RemoveRange(0, place + 1);
        for (int32_t newer = 0; newer < place; ++newer) {
            // Closing B in [C, B, A] closes C only if B excludes it, then opens A again. The [A]
            // that is left has nothing to go back to and is cleared below.
            if (IsUIMutex(track[newer + 1], track[newer])) CloseUI(track[newer]);
        }
        if (track.HasIndex(place + 1)) OpenUI(track[place + 1]);
    }
    if (mUITrackList.Count() == 1) mUITrackList.Clear();
}

void UIManager::StopTrack(Name uiClassName) {
    if (!IsTracking(uiClassName)) return;
    // The track is emptied before the closings, so the `StepBack` that they cause finds nothing to
    // reopen.
    for (const std::string& tracked : std::exchange(mUITrackList, {})) {
        if (IsUIMutex(uiClassName, tracked)) CloseUI(tracked);
    }
}

bool UIManager::IsUIMutex(Name uiClassName1, Name uiClassName2) const {
    // Only the first name's row is read, so swapping the names can change the answer.
    const HashSet<std::string>* excluded = mMutexDict.Find(uiClassName1);
    return excluded && excluded->Contains(uiClassName2);
}

std::optional<List<std::string>> UIManager::GetMutexList(Name cur) const {
    const HashSet<std::string>* excluded = mMutexDict.Find(cur);
    // No value means that the window has no row; an empty list means that its row excludes
    // nothing.
    return excluded ? std::optional(excluded->Items()) : std::nullopt;
}

void UIManager::ApplyMutex(Name uiClassName) {
    if (!mMutexDict.ContainsKey(uiClassName)) return;
    // A window that is not at the head ends the track. If the track survives, the excluded windows
    // on it are only hidden, so that going back can show them; the others are closed.
    if (!mUITrackList.IsEmpty() && mUITrackList.First() != uiClassName) mUITrackList.Clear();
    for (const std::string& other : GetOpenedUiNameList()) {
        if (other == uiClassName || !IsUIMutex(uiClassName, other)) continue;
        if (!IsTracking(other))
            CloseUI(other);
        else if (const Ref<UIBase> window = GetUIByName(other))
            window->Owner()->SetActive(false);
    }
}

void UIManager::HideMainUI(bool hide, Name lockStr) {
    if (!ChangeLock(mMainUIHideTable, hide, lockStr)) return;
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_HideMainUI, hide);
    // The main screen counts its hides: a map entered under the lock still owes the one that releases the hide it was
    // created with.
    if (!hide && std::exchange(mMainUIShowOwed, false))
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_HideMainUI, false);
}

void UIManager::ShowMainUIWithMap() {
    if (mMainUIHideTable.IsEmpty())
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_HideMainUI, false);
    else
        mMainUIShowOwed = true;
}

void UIManager::HideUICamera(bool hide, Name lockStr) { HideCamera(UICamera, Layers::Find("UI"), hide, lockStr); }

void UIManager::HideMeshCamera(bool hide, Name lockStr) {
    HideCamera(MeshCamera, Layers::Find("UIMesh"), hide, lockStr);
}

void UIManager::HideCamera(const Ref<Camera>& camera, int32_t key, bool hide, Name lockStr) {
    // The lock is changed before the camera is looked at, so takes and drops stay paired even
    // while there is no camera. Each layer has its own set of locks.
    if (ChangeLock(mCameraControlLock.GetOrAdd(key), hide, lockStr) && camera) camera->Owner()->SetActive(!hide);
}

void UIManager::OptMainCameraWhenUIOpen(bool opt) {
    const Ref<IUIManager> twin = LuaInstance();
    // Without the twin nothing is counted. With it, two takes and two drops pass on only the steps
    // 0 to 1 and 1 to 0.
    if (!twin) return;
    // Unbounded below, so that a window that lets go before it takes hold leaves the count where it found it.
    if (opt ? _optCount++ == 0 : --_optCount == 0) twin->OptMainCameraWhenUIOpen(opt);
}

void UIManager::SetTipState(Name uiClassName, bool tipState) {
    if (const Ref<UISystemDetailInfo> detail = GetUISystemDetailInfo(uiClassName))
        detail->SetTipState(uiClassName, tipState);
}

bool UIManager::GetTipStateByClassName(Name uiClassName) const {
    const Ref<UISystemDetailInfo> detail = GetUISystemDetailInfo(uiClassName);
    return detail && detail->GetTipState(uiClassName);
}

void UIManager::ClearTipsState(Name uiClassName) {
    for (const auto& [name, detail] : mSystemInfoDic) {
        // An empty name clears every entry. A tab's name leads to the detail of its window, so it
        // clears that whole detail.
        if (uiClassName.empty() || name == uiClassName) detail->ClearTipsState();
    }
}
