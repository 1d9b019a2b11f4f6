#pragma once

#include <array>

#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

class IPushMsgManager;

/// The prompts that the server pushes. They are presented one at a time, when the player is free: as a message box,
/// or as a window that holds the others back until it closes.
class REFLECTED PushMsgManager final : public Manager<PushMsgManager> {
public:
    /// A row of "pushmsg", or a push that waits, which has only its id and parameters.
    struct REFLECTED PushMsgData {
        /// From channel code to window.
        Dictionary<std::string, std::string> DicUIName;
        int32_t id = 0;
        std::array<int32_t, 3> aryParams{};
        int32_t mUIType = 0;
        std::string szDes;

        /// The window for the client's channel; empty when there is none.
        std::string openUI() const;
        bool operator==(const PushMsgData& other) const { return id == other.id; }
    };

    bool InitMgr() override;
    void UnInitMgr() override { mSubscriptions.RemoveAll(); }
    void OnLoginEnd() override { mIsReady = true; }
    void OnLogout() override;
    void FixedUpdate() override;
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView bytes);

    /// Dropped while reconnecting, when its window is locked, and when one with its id waits already.
    void PushMsg(int32_t nId, int32_t nParam1, int32_t nParam2, int32_t nParam3);
    void ClearPushMsg() { mMsgQueue.Clear(); }
    bool TryGetData(int32_t nId, PushMsgData& data) const;

private:
    Ref<IPushMsgManager> LuaInstance();
    void PresentFirst();
    void OnUIClosed(const std::string& className);

    Dictionary<int32_t, PushMsgData> mDicPushMsgDatas;
    List<PushMsgData> mMsgQueue;
    bool mIsReady = false;
    /// Seconds between two pushes.
    float mInterval = 0;
    float mNextTime = 0;
    Ref<IPushMsgManager> mLuaInstance;
    Subscriptions mSubscriptions;
};
