#pragma once

#include "engine/scene/Transform.h"

class Camera;
class MeshRenderer;

/// The base of the components that show one kind of weather. Each runs its own transitions.
class IWeatherBase : public Component {
public:
    virtual void PlayWeather() = 0;
    virtual void StopWeather() = 0;

    /// The start-up component's, even while it is switched off; without that component, the engine's.
    static Ref<Camera> GetMainCamera();
    /// Whether it is there and has a material; the lack of one is logged.
    static bool CheckMeshRenderMat(const Ref<MeshRenderer>& renderer);

protected:
    struct Placement {
        Vector3 position;
        Vector3 angles;
        float scale = 1;
    };

    /// Empty without a template or a camera.
    static Ref<SceneObject> InstantiateOnCamera(const Ref<SceneObject>& original, const Placement& placement);
    /// Colours every mesh renderer of an object, which may be absent.
    static void Tint(const Ref<SceneObject>& object, Color color);
    static void SetFog(Color color, float start, float end);
};
