#pragma once

#include "engine/render/effects/LensFlare.h"

/// Moves a batch of flares to the main camera when the one that it follows is switched off.
class LensFlareHelp final : public Component {
public:
    Ref<FlareBatch> flareBatch;

private:
    void OnFrame() override {
        if (!flareBatch || !flareBatch->gameCamera || flareBatch->gameCamera->IsActiveAndEnabled()) return;
        mCurMainCamera = Camera::Main();
        if (mCurMainCamera) flareBatch->SwitchCamera(mCurMainCamera);
        if (flareBatch->flareCamera) flareBatch->flareCamera->SetEnabled(static_cast<bool>(mCurMainCamera));
    }

    Ref<Camera> mCurMainCamera;
};
