#pragma once

#include "base/Dictionary.h"
#include "base/Queue.h"
#include "core/Messenger.h"
#include "core/values/CostData.h"
#include "engine/scene/Component.h"

class UIMainGeneralItem;
class WidgetLabel;
class WidgetSprite;

/// A short line, "+N" beside the currency's icon, for every gain of a tracked currency; several at once, spaced a
/// little apart, each also written to the system chat.
class UICurrencyTips final : public Component {
public:
    /// `Icon` shows the currency and `Description` the amount; it carries a play tween and a scale tween.
    Ref<UIMainGeneralItem> CurrencyTmp;
    int32_t MaxTipsOnScreen = 3;
    List<eCurrencyType> CurrencyArray;

    void OnLoginEnd();
    void ClearData() { mScrollMsgs.Clear(); }
    void OnMoneyChange(eCurrencyType type);
    void AddScreenMsg(const std::string& msg);
    static void showScreenMsg(const Ref<WidgetLabel>& label, const Ref<WidgetSprite>& sprite, const std::string& msg);
    void ScreenTipsRelease(const Ref<UIMainGeneralItem>& item);
    void OnFinish(const Ref<UIMainGeneralItem>& item);

    int32_t WaitingCount() const { return mScrollMsgs.Count(); }
    const List<Ref<UIMainGeneralItem>>& Pool() const { return mScreenTipsPool; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void OnFixedStep() override;
    void ShowNext(const Ref<UIMainGeneralItem>& item);

    List<Ref<UIMainGeneralItem>> mScreenTipsPool;
    Queue<std::string> mScrollMsgs;
    float mLastInfoTime = 0;
    Dictionary<eCurrencyType, int32_t> mCurrencyNumDic;
    int32_t mIdx = 0;
    Subscriptions mSubscriptions;
};
