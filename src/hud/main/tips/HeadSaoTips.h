#pragma once

#include "widgets/SpriteAnimation.h"
#include "widgets/WidgetSprite.h"

/// Plays a small emote every few seconds, and hides it in between.
class HeadSaoTips final : public Component {
public:
    /// Its object has the animation, and is not this one's.
    Ref<WidgetSprite> sprite;
    /// Frames a second.
    int32_t speed = 30;

    void OnHeadSaoTips();

private:
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override { CancelCalls(); }
    void OnFrame() override;
    SpriteAnimation& Animation() const { return *sprite->Owner()->GetOrAddComponent<SpriteAnimation>(); }
};
