/*
 * Opens, closes and clears the notices in MessageUIs together, each call guarded by itself so that
 * one that fails does not hold up the others.
 */
#include "ui/notices/UINoticeAndMessage.h"

#include "base/Log.h"
#include "core/MessengerKeyDefine.h"

void UINoticeAndMessage::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    // This lasts until CloseWindow, so a logout reaches ClearData only while the window is open.
    mSubscriptions.Add<>(MessengerKeyDefine::Key_Logout, {this, &UINoticeAndMessage::ClearData});
    for (const Ref<NoticeAndMessageBase>& notice : MessageUIs) Guarded(Name(), [&] { notice->Init(info); });
}

void UINoticeAndMessage::CloseWindow() {
    UIBase::CloseWindow();
    mSubscriptions.RemoveAll();
    for (const Ref<NoticeAndMessageBase>& notice : MessageUIs) Guarded(Name(), [&] { notice->Deinit(); });
}

void UINoticeAndMessage::ClearData() {
    for (const Ref<NoticeAndMessageBase>& notice : MessageUIs) Guarded(Name(), [&] { notice->ClearData(); });
}
