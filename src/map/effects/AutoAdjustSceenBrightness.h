#pragma once

#include "engine/scene/Component.h"

/// Dims the screen while nobody touches the game, and says so with "Key_SetTempFrameRate".
class AutoAdjustSceenBrightness final : public Component {
public:
    /// Shown while it is dimmed; optional.
    Ref<SceneObject> DarkScreenTipsObj;
    float DarkBrightness = 0.1f;
    float WaitInputTime = 300;
    bool IsOpenInEditor = false;

private:
    void OnCreate() override;
    void OnFrame() override;
    void SetDimmed(bool dimmed);

    float mLaskInputTime = 0;
    bool mIsBrightness = true;
};
