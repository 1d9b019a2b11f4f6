#pragma once

#include "base/Queue.h"
#include "core/Messenger.h"
#include "ui/notices/ItemTipInfo.h"
#include "ui/notices/UINoticeAndMessage.h"

class Item;
class UIPropItem;
class WidgetButton;
class WidgetGrid;
class WidgetLabel;

/// A queued box with a text, one or two buttons and the items that something needs, with how many of each the
/// player owns. The answer is broadcast on the request's event.
class UIItemTipBox final : public NoticeAndMessageBase {
public:
    Ref<WidgetGrid> PropGrid;
    Ref<UIPropItem> PropItem;
    Ref<WidgetLabel> ContentLabel;
    Ref<WidgetLabel> TitleLabel;
    Ref<WidgetLabel> OkBtnLabel;
    Ref<WidgetLabel> CancelBtnLabel;
    Ref<WidgetButton> OkBtn;
    Ref<WidgetButton> CancelBtn;
    /// Where drags that begin on an icon go.
    Ref<SceneObject> dragtarget;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mSubscriptions.RemoveAll(); }
    void ClearData() override;

    void OnNewMsgInfo(const Ref<ItemTipInfo>& info);
    void RefreshMsgBoxInfo();
    void SetItem(const Ref<UIPropItem>& icon, int32_t index);
    void OnAddItem(const Ref<Item>& item);
    void OnClickOk() { Trigger(true); }
    void OnClickCancel() { Trigger(false); }
    void Trigger(bool isOk);
    void NextInfo();
    void SetBtn(eMsgBtnType type);
    void CloseMsgBox();

    const Ref<ItemTipInfo>& CurrentInfo() const { return mCurMsgInfo; }
    int32_t WaitingCount() const { return mInfoQueue.Count(); }

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override { mItemSubscriptions.RemoveAll(); }

    Queue<Ref<ItemTipInfo>> mInfoQueue;
    Ref<ItemTipInfo> mCurMsgInfo;
    List<Ref<UIPropItem>> mIcons;
    Subscriptions mSubscriptions;
    Subscriptions mItemSubscriptions;
};
