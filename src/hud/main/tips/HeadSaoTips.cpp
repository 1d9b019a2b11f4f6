/*
 * Restarts a one-shot sprite animation every three seconds, and switches the sprite's object off
 * once a frame finds the animation stopped.
 */
#include "hud/main/tips/HeadSaoTips.h"

#include "engine/bundle/BuiltIn.h"

void HeadSaoTips::OnStart() {
    Animation().framesPerSecond = speed;
    Animation().loop = false;
    sprite->SetAtlas(BuiltIn::Load<WidgetAtlas>("UI/emotions/emotionsAtlas"));
}

void HeadSaoTips::OnActivate() {
    constexpr float kPeriod = 3;
    CallRepeating(0, kPeriod, {this, &HeadSaoTips::OnHeadSaoTips});
}

void HeadSaoTips::OnFrame() {
    constexpr int32_t kWidth = 80, kHeight = 50;
    sprite->SetSize(kWidth, kHeight);
    // The timer belongs to this component's own object, so it goes on while the sprite's is off.
    if (!Animation().IsPlaying()) sprite->Owner()->SetActive(false);
    Animation().framesPerSecond = speed;
}

void HeadSaoTips::OnHeadSaoTips() {
    sprite->Owner()->SetActive(true);
    Animation().Restart();
}
