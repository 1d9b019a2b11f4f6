#pragma once

#include "base/Queue.h"
#include "core/ScenePool.h"
#include "ui/notices/HorseMsg.h"
#include "ui/notices/UINoticeAndMessage.h"

class UIMainGeneralItem;

/// Floats each announcement of one kind up the screen, once. Its items take turns, even if they are still moving.
class UIFlyThreeTips final : public NoticeAndMessageBase {
public:
    List<Ref<UIMainGeneralItem>> mAllItems;
    eHorseMsgType HorseMsgType = eHorseMsgType::HorseMsg;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mSubscriptions.RemoveAll(); }
    void ClearData() override { mScrollMsgs.Clear(); }
    void ScreenTipsRelease(const Ref<UIMainGeneralItem>& item);

private:
    void OnFixedStep() override;
    void OnMessage(const Ref<HorseMsg>& message);

    Queue<Ref<HorseMsg>> mScrollMsgs;
    /// In the order of their next use, each put back at the end at once.
    ScenePool<UIMainGeneralItem> mScreenTipsPool;
    float mLastInfoTime = 0;
    Subscriptions mSubscriptions;
};
