#pragma once

#include "ui/notices/MsgBoxInfo.h"
#include "ui/notices/UINoticeAndMessage.h"

class ItemCell;
class Toggle;
class WidgetButton;
class WidgetGrid;
class WidgetLabel;

/// The general message box. It shows one request at a time, and the others follow in the order of their coming.
class UIMsgBox final : public NoticeAndMessageBase {
public:
    static constexpr std::string_view kContentFormat = "[9b5c25]{0}[-]";
    /// Has the box drop all its requests.
    static constexpr Symbol kClearEvent = "Key_ClearMsgBoxData";

    Ref<WidgetButton> OkBtn;
    Ref<WidgetButton> CancelBtn;
    Ref<WidgetLabel> TitleLabel;
    Ref<WidgetLabel> ContentLabel;
    Ref<WidgetLabel> OkBtnLabel;
    Ref<WidgetLabel> CancelBtnLabel;
    Ref<WidgetLabel> CurrencyLabel;
    Ref<WidgetGrid> ItemGrid;
    Ref<ItemCell> itemTemp;
    /// Shown and hidden with the check box, which lies beneath it.
    Ref<WidgetLabel> lbCheckboxDes;
    Ref<Toggle> togCheckbox;
    Ref<WidgetLabel> cutDownLabel;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mSubscriptions.RemoveAll(); }
    /// Waiting requests are answered with no; the one on show gets no answer.
    void ClearData() override;

    void OnClickOk();
    void OnClickCancel();

    /// `caption`, or the string table's text when it is empty.
    static std::string CaptionOr(const std::string& caption, std::string_view key);
    /// Keeps the button's y and z.
    static void ShowButtonAt(const Ref<WidgetButton>& button, float x);

private:
    void OnCreate() override;

    void OnNewRequest(const Ref<MsgBoxInfo>& info);
    void OnWithdraw(const std::string& callback);
    /// Does nothing once the request has left the box, as it may have during one of its own actions.
    void Answer(const Ref<MsgBoxInfo>& info, bool isOk);
    void ShowNext();
    void Show(const Ref<MsgBoxInfo>& info);
    void LayOutButtons(eMsgBtnType type);
    void ShowItems(const List<CommonMaterialData>& items);
    Routine CountDown(Ref<CountdownMsgBoxInfo> info);
    Routine CutDown(Ref<MsgBoxInfo> info);

    List<Ref<MsgBoxInfo>> mInfoQueue;
    Ref<MsgBoxInfo> mCurMsgInfo;
    Subscriptions mSubscriptions;
};
