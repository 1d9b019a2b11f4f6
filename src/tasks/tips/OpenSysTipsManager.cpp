/*
 * Queues tips for newly opened systems and level-ups, and shows them together in one window when
 * the game is ready for it. Messenger events fill mShowList, and FixedUpdate hands the list to the
 * window and empties it. Nothing is queued or shown before OnLoginEnd, and OnLogout drops what is
 * left. The remaining methods find the interface node that a tip refers to.
 */
#include "tasks/tips/OpenSysTipsManager.h"

#include "base/Log.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "map/LevelManager.h"
#include "tasks/OpenSystemManager.h"
#include "tasks/TaskEvents.h"
#include "tasks/tips/c_showskilltips.h"
#include "tasks/tips/c_showuiactiviytips.h"
#include "tasks/tips/c_showuitips.h"
#include "tasks/windows/UISystemOpentipsData.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"

namespace {

namespace Key = MessengerKeyDefine;

/// Named once, since it is asked after in every frame.
const std::string& TipsWindow() {
    static const std::string name(OpenSysTipsManager::kTipsWindow);
    return name;
}

}  // namespace

bool OpenSysTipsManager::InitMgr() {
    // The listener for opened systems is taken off when a server change begins and put back when
    // it is over.
    Messenger<>::AddListener(Key::Key_ExchangeServerOver, {this, &OpenSysTipsManager::RegisterOpenSystemEvent});
    Messenger<>::AddListener(Key::Key_ExchangeServer, {this, &OpenSysTipsManager::UnRegisterOpenSystemEvent});
    Messenger<int32_t>::AddListener(Key::Key_PlayerUpdateLevel, {this, &OpenSysTipsManager::OnLevelUp});
    return true;
}

void OpenSysTipsManager::UnInitMgr() {
    Messenger<>::RemoveListener(Key::Key_ExchangeServerOver, {this, &OpenSysTipsManager::RegisterOpenSystemEvent});
    Messenger<>::RemoveListener(Key::Key_ExchangeServer, {this, &OpenSysTipsManager::UnRegisterOpenSystemEvent});
    Messenger<int32_t>::RemoveListener(Key::Key_PlayerUpdateLevel, {this, &OpenSysTipsManager::OnLevelUp});
}

void OpenSysTipsManager::OnLoginEnd() {
    mIsReady = true;
    RegisterOpenSystemEvent();
}

void OpenSysTipsManager::OnLogout() {
    mIsReady = false;
    mShowList.Clear();
    UnRegisterOpenSystemEvent();
}

void OpenSysTipsManager::RegisterOpenSystemEvent() {
    // Login and the end of a server change can both come here. The flag lets only the first add
    // the listener, so one opened system is not queued twice.
    if (std::exchange(mIsRegisterOpenSystem, true)) return;
    Messenger<int32_t>::AddListener(Key::Key_OpenSystem, {this, &OpenSysTipsManager::OnOpenSystem});
}

void OpenSysTipsManager::UnRegisterOpenSystemEvent() {
    if (!std::exchange(mIsRegisterOpenSystem, false)) return;
    Messenger<int32_t>::RemoveListener(Key::Key_OpenSystem, {this, &OpenSysTipsManager::OnOpenSystem});
}

void OpenSysTipsManager::OnOpenSystem(int32_t sysId) {
    const std::optional<std::string> window = OpenSystemManager::Instance().GetUIName(sysId);
    // A system without a window name has nothing to point at and is skipped.
    if (!mIsReady || !window || window->empty()) return;
    mShowList.AddRange(c_showuitips::Instance().GetShowDataBySysId(sysId));
}

void OpenSysTipsManager::OnLevelUp(int32_t newLevel) {
    if (!mIsReady) return;
    mShowList.AddRange(c_showskilltips::Instance().GetShowDataByLevel(newLevel));
    mShowList.AddRange(c_showuiactiviytips::Instance().GetShowDataByLevel(newLevel));
    // The whole queue is sorted, including tips that earlier events left waiting.
    mShowList.Sort([](const Ref<UplevelShowData>& a, const Ref<UplevelShowData>& b) { return a->CompareTo(b) < 0; });
}

void OpenSysTipsManager::FixedUpdate() {
    const LevelManager& level = LevelManager::Instance();
    UIManager& windows = UIManager::Instance();
    const std::string& window = TipsWindow();
    // While any of these holds, the queue is kept and tried again on the next update. Waiting for
    // an open tips window to close keeps its data from being replaced midway.
    if (!mIsReady || level.isLoadingMap() || level.playerNewWorld || mShowList.IsEmpty() || windows.IsOpen(window))
        return;
    // Closing has to come before opening, or it would take the tips window down as well.
    windows.CloseAllUI();
    const Ref<UISystemOpentipsData> data = New<UISystemOpentipsData>();
    data->showType = kShowAll;
    data->showList = mShowList;
    windows.OpenUI(window, data);
    // Without this the same tips would open again as soon as the window closed.
    mShowList.Clear();
}

bool OpenSysTipsManager::IsAnimationPlaying() const {
    // Waiting tips count as playing too, so the answer is already true before the window opens.
    // After the handover, the window's own list decides.
    if (!mShowList.IsEmpty()) return true;
    const auto shown = UIManager::Instance().GetUIData(TipsWindow()).As<UISystemOpentipsData>();
    return shown && !shown->showList.IsEmpty();
}

Ref<Transform> OpenSysTipsManager::GetCurTarget(const Ref<UplevelShowData>& data) const {
    switch (data->type) {
        case enUplevelShowData::en_ui: return getUITrans(data);
        case enUplevelShowData::en_skill: return getgitem(data);
        default: return getsubUITrans(data->Sysname);
    }
}

Ref<Transform> OpenSysTipsManager::getsubUITrans(const std::string& sysUIName) const {
    // Without a find function the result is null, so callers must expect no node.
    return NodeFindFunc ? NodeFindFunc(sysUIName) : nullptr;
}

Ref<Transform> OpenSysTipsManager::getsubUITrans(int32_t sysId) const {
    // An unknown system id is looked up as an empty name.
    return getsubUITrans(OpenSystemManager::Instance().GetUIName(sysId).value_or(""));
}

Ref<Transform> OpenSysTipsManager::getgitem(const Ref<UplevelShowData>& data) const {
    // A skill tip without an icon path falls back to the node named "UISkill". A path that leads
    // nowhere is logged and gives null instead.
    if (data->skillIconPath.empty()) return getsubUITrans("UISkill");
    const Ref<Transform> icon = UIManager::Instance().FindObjByPath(data->skillIconPath);
    if (!icon) Log::Error("cant find skill prefab, path: {0}", data->skillIconPath);
    return icon;
}
