/*
 * Queues pushed prompts and presents the first one from the fixed update, once login has ended and
 * no map change is under way. A message box leaves the queue as it is shown. A window is opened
 * through the script side, and its push stays at the head until the closing event for that window
 * arrives, which also sets the time for the next. Disconnecting and logging out empty the queue.
 */
#include "ui/notices/PushMsgManager.h"

#include "base/Log.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"
#include "lua/LuaScriptMgr.h"
#include "net/DovNetAgent.h"
#include "ui/UIManager.h"

/// The script side of the pushes.
class IPushMsgManager final : public LuaInterface {
public:
    /// Called in every fixed step until the window is open.
    void CBOpenUI(std::string_view openUI, const std::array<int32_t, 3>& aryParams) const {
        // `__func__` gives "CBOpenUI", which is the name passed on to the script, so renaming this
        // method changes which script function is called.
        Call(__func__, openUI, aryParams);
    }
};

namespace {

using PushMsgData = PushMsgManager::PushMsgData;

constexpr int32_t kMessageBoxType = 1;

/// The columns of the table of pushed messages, found once for the table.
struct MessageColumns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn id = Find("ID"), openUI = Find("OpenUI"), uiType = Find("UIType"), description = Find("Desc");
    std::array<TabColumn, 3> params = Numbered<3>("OpenParam{0}");
};

PushMsgData ReadRow(const TabRow& row, const MessageColumns& columns) {
    PushMsgData data;
    data.id = row.Int(columns.id);
    // Entries are split by semicolons and each into channel and window by a comma:
    // "a,WinA;default,WinB" gives two pairs. An entry without a comma is skipped.
    for (const std::string& entry : Text::Split(row.String(columns.openUI), ';')) {
        const List<std::string> parts = Text::Split(entry, ',');
        if (parts.HasIndex(1)) data.DicUIName.Add(parts[0], parts[1]);
    }
    data.mUIType = row.Int(columns.uiType);
    data.szDes = row.String(columns.description);
    const auto& [first, second, third] = columns.params;
    data.aryParams = {row.Int(first), row.Int(second), row.Int(third)};
    return data;
}

}  // namespace

std::string PushMsgManager::PushMsgData::openUI() const {
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    // Takes the window for the agent's channel, then the one under "default", and is empty if
    // neither exists.
    return DicUIName.GetOr(agent ? agent->SdkChannelCode : "", DicUIName.GetOr("default"));
}

bool PushMsgManager::InitMgr() {
    mSubscriptions.Add<>(MessengerKeyDefine::Key_NetDisconnect, {this, &PushMsgManager::ClearPushMsg});
    mSubscriptions.Add<std::string>(MessengerKeyDefine::Key_UIClosed, {this, &PushMsgManager::OnUIClosed});
    return true;
}

void PushMsgManager::OnLogout() {
    mIsReady = false;
    ClearPushMsg();
}

void PushMsgManager::OnLoadConfig(std::string_view, ByteView bytes) {
    mDicPushMsgDatas.Clear();
    const TabFileEx table(bytes);
    const MessageColumns columns(table);
    for (const TabRow& row : table.Rows(3)) mDicPushMsgDatas.Add(row.Int(columns.id), ReadRow(row, columns));
}

// Leaves `data` untouched when the id is unknown.
bool PushMsgManager::TryGetData(int32_t nId, PushMsgData& data) const {
    const PushMsgData* row = mDicPushMsgDatas.Find(nId);
    if (row) data = *row;
    return row != nullptr;
}

void PushMsgManager::PushMsg(int32_t nId, int32_t nParam1, int32_t nParam2, int32_t nParam3) {
    if (Hooks().isReconnecting()) return;
    // An id that isn't in the table passes this check and is queued; `PresentFirst` later drops it
    // with an error.
    if (const PushMsgData* row = mDicPushMsgDatas.Find(nId)) {
        const std::string window = row->openUI();
        if (window.empty() || !Hooks().isSystemOpen(window)) return;
    }
    PushMsgData push;
    push.id = nId;
    push.aryParams = {nParam1, nParam2, nParam3};
    // Pushes compare by id alone, so a second one with other parameters is dropped and the waiting
    // one keeps its own.
    if (!mMsgQueue.Contains(push)) mMsgQueue.Add(push);
}

void PushMsgManager::FixedUpdate() {
    if (!mIsReady || mMsgQueue.IsEmpty() || Hooks().isChangingMap()) return;
    // Zero means that no time has been set yet, so the first push to wait starts the interval
    // instead of being shown at once.
    if (mNextTime == 0)
        mNextTime = Time::Now() + mInterval;
    else if (mNextTime <= Time::Now())
        PresentFirst();
}

void PushMsgManager::PresentFirst() {
    // A copy, because the entry may be removed from the queue below while its id is still needed.
    const PushMsgData push = mMsgQueue.First();
    const PushMsgData* row = mDicPushMsgDatas.Find(push.id);
    if (!row) {
        mMsgQueue.RemoveAt(0);
        Log::Error("The push {0} is not in the table pushmsg", push.id);
    } else if (row->mUIType == kMessageBoxType) {
        mMsgQueue.RemoveAt(0);
        UIManager::ShowMessageBox(row->szDes, "", eMsgBtnType::Single);
    } else if (!UIManager::Instance().IsOpen(row->openUI())) {
        LuaInstance()->CBOpenUI(row->openUI(), push.aryParams);
    }
}

void PushMsgManager::OnUIClosed(const std::string& className) {
    if (!mIsReady || mMsgQueue.IsEmpty()) return;
    const PushMsgData* row = mDicPushMsgDatas.Find(mMsgQueue.First().id);
    // Windows that don't belong to the first push may close without moving the queue on.
    if (!row || row->openUI() != className) return;
    mMsgQueue.RemoveAt(0);
    // The pause counts from the closing: with an interval of 5, a window closed at 100 lets the
    // next push come at 105.
    mNextTime = Time::Now() + mInterval;
}

Ref<IPushMsgManager> PushMsgManager::LuaInstance() {
    // Fetched on first use and kept; if the lookup gives nothing, the next call tries again.
    if (!mLuaInstance) mLuaInstance = LuaScriptMgr::GetLuaMemberInPath<IPushMsgManager>("PushMsgManager");
    return mLuaInstance;
}
