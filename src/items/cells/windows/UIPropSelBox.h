#pragma once

#include "ui/notices/UINoticeAndMessage.h"

class Item;
class UIGeneralItem;
class WidgetButton;
class WidgetGrid;
struct PropSelectionInfo;

/// Lets the player pick among some items of the bag, and answers with their ids on the event that the request names.
/// A cancelled request is answered with none.
class UIPropSelBox final : public NoticeAndMessageBase {
public:
    /// The seconds after which it confirms by itself, while tasks are followed automatically.
    static inline float AutoTaskWaitTime = 5;

    Ref<WidgetGrid> PropGrid;
    Ref<WidgetButton> SelectBtn;
    /// The template of a row, whose `Icon` is its mark.
    Ref<UIGeneralItem> PropItem;
    Ref<WidgetButton> CloseBtn;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mRequests.RemoveAll(); }
    void ClearData() override;

    /// A request that is still on show goes unanswered.
    void DoStartPropSel(const Ref<PropSelectionInfo>& selInfo);
    /// Toggles that row's mark.
    void SelectProp(int32_t index);
    /// Without the items that have left the game since they were listed.
    List<uint32_t> GetSelectedProp() const;
    void OnClickEvent(const Ref<SceneObject>& obj);
    void OnSelect() { Finish(true); }
    void Close() { Finish(false); }

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFixedStep() override;
    void ShowRows();
    void DoSelect(bool sel) const;
    void Finish(bool sel);
    void ResetData();

    List<Ref<UIGeneralItem>> mUsedPropItem;
    Ref<UIInfo> mBaseUIInfo;
    Ref<PropSelectionInfo> mCurSelectionInfo;
    List<Ref<Item>> mDisplayItemList;
    std::optional<float> mAutoTaskCountDown;  // the real time at which it confirms
    Subscriptions mRequests;
    Subscriptions mWhileShown;
};
