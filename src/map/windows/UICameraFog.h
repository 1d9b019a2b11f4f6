#pragma once

#include "engine/render/RenderSettings.h"
#include "engine/render/effects/Outline.h"

/// Keeps the world's fog out of a camera that draws models in a window, and lets that camera draw outlines.
class UICameraFog final : public CameraHook {
public:
    NOT_REFLECTED void OnBeforeCamera(Camera&) override {
        mHadFog = std::exchange(RenderSettings::Current().fog, false);
    }
    NOT_REFLECTED void OnAfterCamera(Camera&) override { RenderSettings::Current().fog = mHadFog; }

private:
    void OnCreate() override { Owner()->GetOrAddComponent<OutlineEffect>()->Init(); }

    bool mHadFog = false;
};
