#pragma once

#include "core/Messenger.h"
#include "ui/notices/UINoticeAndMessage.h"

class TweenAlpha;
class UIMainGeneralItem;

/// The one-line notice of the latest task tip, which fades out a while after it came.
class UITaskTips final : public NoticeAndMessageBase {
public:
    /// Its `Description` takes the text; its `Icon` is made opaque again for each tip.
    Ref<UIMainGeneralItem> mScreenTipsTmp;
    /// Seconds that a tip stays before it fades.
    float mDuration = 1.5f;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mSubscriptions.RemoveAll(); }
    void ClearData() override {}

    void AddScreenMsg(const std::string& text);
    void ScrollMsgTweenOver(const Ref<SceneObject>& item);

private:
    void OnFixedStep() override;
    void ShowScreenMsg(const std::string& text);

    Ref<TweenAlpha> mTaskTipTweener;
    /// Engine time of the tip that waits to fade; 0 when none does.
    float mLastInfoTime = 0;
    Subscriptions mSubscriptions;
};
