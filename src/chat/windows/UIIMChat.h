#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "ui/notices/UINoticeAndMessage.h"

class WidgetButton;

/// The hold-to-talk button of the chat panels: holding it records a voice message for the panel's channel or
/// private partner, and letting go over it sends the message; letting go elsewhere throws it away.
class REFLECTED UIIMChat final : public Component {
public:
    Ref<WidgetButton> SendBtn;

    /// The panels call it whenever their channel or partner changes.
    void SetChannel(int32_t channel, const std::string& target) {
        mChannel = channel;
        mTarget = target;
    }
    int32_t Channel() const { return mChannel; }
    const std::string& Target() const { return mTarget; }
    bool IsPressed() const { return mPress; }

    void OnPress(bool isPressed);

private:
    void OnActivate() override;
    void OnDeactivate() override;
    bool StartRecord() const;
    void Release();
    /// Whether the finger is within twice the button's size of its middle.
    bool IsOverButton() const;

    /// The world's until a panel says otherwise.
    int32_t mChannel = 3;
    std::string mTarget;
    bool mPress = false;
};

/// The hint that shows while the talk button is held.
class REFLECTED UIIMTips final : public NoticeAndMessageBase {
public:
    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override;
    void ClearData() override { Owner()->SetActive(false); }

private:
    void Show(bool show) { Owner()->SetActive(show); }
};
