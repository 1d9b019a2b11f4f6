#pragma once

#include "base/Queue.h"
#include "core/ScenePool.h"
#include "engine/scene/Curve.h"
#include "ui/notices/UINoticeAndMessage.h"

class UIMainGeneralItem;
class WidgetLabel;

/// Short notices that float up one after another, and the barrage of texts that cross the screen.
class UIScreenTips final : public NoticeAndMessageBase {
public:
    /// `ExtSpr` is an item's icon and `ExtObj` its frame; the frame's parent is shown only with an item.
    Ref<UIMainGeneralItem> ScreenTipsTmp;
    int32_t MaxScreenTipsOnScreen = 0;
    Ref<SceneObject> mBarrageAnchor;
    /// Has a position tween, and lies outside the anchor.
    Ref<WidgetLabel> mBarrageLabel;
    int32_t mBarrageHeightMin = 0, mBarrageHeightMax = 0;
    float mBarrageDurationMin = 0, mBarrageDurationMax = 0;
    /// From how full the queue is to the seconds between tips.
    Curve animationCurve;
    /// The length at which the queue counts as full.
    float maxTipsCount = 0;
    /// The longest run of one text that a full queue takes.
    int32_t maxRepeatTipsCpunt = 10;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mSubscriptions.RemoveAll(); }
    void ClearData() override { mScrollMsgs.Clear(); }

    void DisplayBarrage(const std::string& text);
    void ScreenTipsRelease(const Ref<UIMainGeneralItem>& item);
    void OnBarrageEnd(const Ref<WidgetLabel>& label);

private:
    struct Tip {
        std::string text;
        bool hasItem = false;
    };

    void OnFixedStep() override;
    void AddPlainTip(const std::string& text) { AddTip(text, 0); }
    void AddTip(const std::string& text, uint32_t itemId);
    Ref<UIMainGeneralItem> MakeItem();
    Ref<WidgetLabel> MakeBarrage() const;
    void Show(const Tip& tip, const Ref<UIMainGeneralItem>& item) const;
    void ClearBarrage();

    int32_t curRepeatTipsCount = 0;
    std::string lastTipsStr;
    List<Ref<UIMainGeneralItem>> mAllItems;
    ScenePool<UIMainGeneralItem> mScreenTipsPool{[this] { return MakeItem(); }};
    Queue<Tip> mScrollMsgs;
    float mLastInfoTime = 0;
    /// The plate's width with an item.
    int32_t defautwidth = 402;
    static constexpr int32_t kIdleBarrageLimit = 11;
    ScenePool<WidgetLabel> mBarragePool{[this] { return MakeBarrage(); }, kIdleBarrageLimit};
    Subscriptions mSubscriptions;
};
