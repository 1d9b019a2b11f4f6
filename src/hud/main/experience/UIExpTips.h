#pragma once

#include <deque>

#include "core/Messenger.h"
#include "widgets/text/WidgetLabel.h"

/// Shows the gains in experience of the player and of the mount as short lines, spaced so that a burst of them can
/// be read. It is active only while it has something to show.
class UIExpTips final : public Component {
public:
    /// Each has a `PlayTween` and a `TweenScale`.
    Ref<WidgetLabel> ExpTipsTmpLabel, RideExpTipsTmpLabel;
    int32_t MaxExpTipsOnScreen = 3;
    int32_t MaxRideExpTipsOnScreen = 3;

    void OnExpChange(int64_t amount, int32_t percent);
    void OnRideExpChange(int64_t amount, int32_t percent);
    void AddScreenMsg(const std::string& msg) { Queue(PlayerLines(), msg); }
    void AddRideScreenMsg(const std::string& msg) { Queue(RideLines(), msg); }
    void showScreenMsg(const Ref<WidgetLabel>& label, const std::string& msg);
    /// A label that has played shows the next waiting line at once.
    void ScreenTipsRelease(const Ref<WidgetLabel>& label) { ShowNext(PlayerLines(), label); }
    void RideScreenTipsRelease(const Ref<WidgetLabel>& label) { ShowNext(RideLines(), label); }
    void OnFinish(const Ref<WidgetLabel>& label);
    void ClearData();

private:
    /// The state of the lines of one kind.
    struct Column {
        /// Used in turn.
        List<Ref<WidgetLabel>>& labels;
        std::deque<std::string>& waiting;
        float& lastShownTime;
        int32_t& shownCount;
    };

    Column PlayerLines() { return {mScreenTipsPool, mScrollMsgs, mLastInfoTime, mIdx}; }
    Column RideLines() { return {mRideScreenTipsPool, mRideScrollMsgs, mLastRideInfoTime, mRideIdx}; }

    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void OnFixedStep() override;
    void Bind(const Ref<WidgetLabel>& label, const std::string& whenPlayed);
    void Queue(Column column, const std::string& text);
    void ShowNext(Column column, const Ref<WidgetLabel>& label);
    /// True when it has long been idle.
    bool Step(Column column);

    List<Ref<WidgetLabel>> mScreenTipsPool, mRideScreenTipsPool;
    std::deque<std::string> mScrollMsgs, mRideScrollMsgs;
    /// When the last line of each kind was shown.
    float mLastInfoTime = 0, mLastRideInfoTime = 0;
    /// How many lines of each kind were shown.
    int32_t mIdx = 0, mRideIdx = 0;
    Subscriptions mSubscriptions;
};
