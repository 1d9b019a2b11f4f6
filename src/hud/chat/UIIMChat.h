#pragma once

#include <string>

#include "engine/scene/Component.h"

class WidgetButton;

/// The hold-to-talk button of the chat panels. Recording and sending voice messages come with instant messages; the
/// panels already tell it where a message would go.
class UIIMChat final : public Component {
public:
    Ref<WidgetButton> SendBtn;

    void SetChannel(int32_t channel, const std::string& target) {
        mChannel = channel;
        mTarget = target;
    }
    int32_t Channel() const { return mChannel; }
    const std::string& Target() const { return mTarget; }

private:
    /// The world's until a panel says otherwise.
    int32_t mChannel = 3;
    std::string mTarget;
};
