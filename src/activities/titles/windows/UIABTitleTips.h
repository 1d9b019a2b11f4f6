#pragma once

#include "base/Queue.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class WidgetLabel;

/// Shows the gains towards an ability title as rising lines, one after another. It hides itself when there are none.
class UIABTitleTips final : public Component {
public:
    /// Has a `PlayTween`.
    Ref<WidgetLabel> ABTipsTmpLabel;
    int32_t MaxABTipsOnScreen = 0;

    void OnABTitleChange(int32_t value);
    void AddScreenMsg(const std::string& msg);
    /// The label's tween has ended, so it can take the next line.
    void ScreenTipsRelease(const Ref<WidgetLabel>& label);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }

    static void showScreenMsg(const Ref<WidgetLabel>& label, std::string msg);

    List<Ref<WidgetLabel>> mScreenTipsPool;
    Queue<std::string> mScrollMsgs;
    float mLastInfoTime = 0;
    int32_t mIdx = 0;
    Subscriptions mSubscriptions;
};
