#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"

class WidgetTexture;

/// Sizes a picture of the design's shape so that it covers the screen.
class AttachToUITexture final : public Component {
public:
    Ref<WidgetTexture> tex;

private:
    void OnStart() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void Cover();

    Subscriptions mSubscriptions;
};
