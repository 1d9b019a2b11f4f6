#pragma once

#include "base/Math.h"
#include "engine/scene/SceneObject.h"

/// The fog, light and sky of an atmosphere, as a scene writes them.
struct REFLECTED AtmosphereLook {
    static constexpr float kKeepFog = -1;

    Color FogColor = Color::Clear();
    float FogStartDistance = kKeepFog;
    /// With `kKeepFog` the fog is left alone.
    float FogEndDistance = kKeepFog;
    Color LightColor = Color::Clear();
    float LigthIntensity = 1;
    /// When clear, the sky is left alone.
    Color SkyColor = Color::Clear();
    /// Of each transition, in seconds.
    float duration = 2;
    List<Ref<SceneObject>> ShowGO;
    List<Ref<SceneObject>> HideGO;
};

/// A look with an identity: the atmosphere that is current is never started again, while an equal one is.
class REFLECTED Atmosphere final : public Object, public AtmosphereLook {
public:
    Atmosphere() = default;
    explicit Atmosphere(const AtmosphereLook& look) : AtmosphereLook(look) {}
};
