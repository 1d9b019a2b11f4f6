#pragma once

#include "base/Delegate.h"
#include "base/Math.h"
#include "widgets/WidgetTexture.h"

/// What a `UIModelDisplay` is asked to show, and how.
struct REFLECTED UIModelDisplayData {
    /// With the model's bundle, it names the camera's row of "uimodelcamerainfo".
    std::string ClassName;
    /// Where the model appears; required.
    Ref<WidgetTexture> ModelTex;
    /// The skeleton's bundle, or "self" for the own player as it looks now.
    std::string ModelAbName;
    std::string ModelResName;

    std::string EffectAbName;
    std::string EffectResName;
    /// A bone; without it the effect is bound to the model's object.
    std::string EffectBindObj;
    Vector3 EffectBindOffset;
    /// The world angles of every effect, unless `bindRotation` is set.
    Vector3 EffectBindRotate;

    /// The state that the model plays when it appears, and the one that follows it once.
    std::string PlayAnimTrigger;
    std::string AnimCompleteBackTrigger;
    /// Carries the `RotateObj` that turns the model.
    Ref<SceneObject> RotateObj;
    /// Has the scripts add mirror images.
    bool Reflection = false;
    int32_t AntiAliasing = 2;
    /// Otherwise the camera draws straight onto the screen.
    bool IsRenderToUITexture = true;
    bool NoCmera = false;

    /// Whether the request's own effect follows its bind point, and turns with it.
    bool bindActive = true;
    bool bindRotation = true;
    /// Scales every effect, when above 0.
    float nScale = 0;
    Callback<> ModelLoadCallback;
    /// Played when the model appears, when above 0.
    int32_t AudioId = 0;
};
