#pragma once

#include "base/Queue.h"
#include "ui/notices/SpecialMsgBoxInfo.h"
#include "ui/notices/UINoticeAndMessage.h"

class ItemCell;
class Toggle;
class WidgetButton;
class WidgetLabel;

/// The box with three ways out. It has a queue of its own, so it can be on screen beside the general one.
class UISpecialMsgBox final : public NoticeAndMessageBase {
public:
    Ref<WidgetButton> leftBtn, rightBtn, closeBtn;
    Ref<WidgetLabel> TitleLabel, ContentLabel, leftBtnLabel, rightBtnLabel;
    /// Holds the two item cells.
    Ref<SceneObject> itemPos;
    Ref<ItemCell> leftItem, rightItem;
    /// Ticked, the right button answers this question by itself until logout.
    Ref<Toggle> neverShow;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mSubscriptions.RemoveAll(); }
    void ClearData() override;

    void OnClickLeftBtn() { Answer(&SpecialMsgBoxInfo::OnClicklBtn); }
    void OnClickRightBtn();
    void OnClickCloseBtn() { Answer(&SpecialMsgBoxInfo::OnClickcBtn); }
    /// Goes on to the next request, and calls no action.
    void Trigger(bool /*isOk*/) { ShowNext(); }

private:
    void OnCreate() override;
    void OnNewRequest(const Ref<SpecialMsgBoxInfo>& info);
    void Answer(Callback<> SpecialMsgBoxInfo::*action);
    void ShowNext();
    void Show(const SpecialMsgBoxInfo& info);
    void LayOutButtons(eMsgBtnType type);
    void ShowItems(const List<CommonMaterialData>& items);

    HashSet<std::string> lisRegistKey;
    Ref<SpecialMsgBoxInfo> mCurMsgInfo;
    Queue<Ref<SpecialMsgBoxInfo>> mInfoQueue;
    Subscriptions mSubscriptions;
};
