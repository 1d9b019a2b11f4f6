#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"

class UIMainGeneralItem;

/// The line that is shown while the client connects. It lingers for a moment, so that a new text finds it there.
class UIConnectTips final : public Component {
public:
    Ref<UIMainGeneralItem> mConnectTips;

private:
    void OnCreate() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    /// An empty text closes the tip.
    void OnText(const std::string& text);
    Routine HideLater();

    Subscriptions mSubscriptions;
};
