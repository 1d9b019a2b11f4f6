#pragma once

#include "core/Messenger.h"
#include "ui/UIBase.h"

/// One kind of notice inside the notice window.
class NoticeAndMessageBase : public Component {
public:
    /// The window has opened: start listening.
    virtual void Init(const Ref<UIInfo>& uiInfo) = 0;
    virtual void Deinit() = 0;
    /// The player has logged out: drop what is waiting.
    virtual void ClearData() = 0;
};

/// The resident window that holds the message boxes, tips and other notices.
class UINoticeAndMessage final : public UIBase {
public:
    List<Ref<NoticeAndMessageBase>> MessageUIs;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;
    void ClearData();

private:
    Subscriptions mSubscriptions;
};
