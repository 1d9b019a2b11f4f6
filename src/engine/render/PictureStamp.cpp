/*
 * Feeds what the screen depends on into one digest: first the look that all cameras share, then
 * each active camera with the scene settings and renderers that it sees. The order is fixed by the
 * code, since the same walk must give the same number again. Anything that moves by the clock
 * throws `Moving` from however deep it is found, and `OfScreen` then gives no stamp.
 */
#include "engine/render/PictureStamp.h"

#include "base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/StampDigest.h"
#include "engine/render/lighting/Light.h"
#include "engine/scene/SceneObject.h"

namespace {

/// Thrown, and caught at the top, when the picture changes by the clock alone.
struct Moving {};

/// With what only the screen's stamp asks of shaders and materials.
class Digest : public StampDigest {
public:
    using StampDigest::Add;

    // The identity goes in even for a null shader, so losing a shader changes the stamp too.
    void Add(const Shader* shader) {
        AddIdentity(shader);
        if (shader && shader->ReadsTime()) throw Moving{};
    }

    // A null material still counts by its identity, but has no shader, queue or values to add.
    void Add(const Material* material) {
        AddIdentity(material);
        if (!material) return;
        Add(material->shader.Get());
        Add(material->Queue());
        Add(&material->Values());
    }
};

void AddLook(Digest& digest) {
    digest.Add(Screen::Width());
    digest.Add(Screen::Height());
    const RenderQuality& quality = RenderQuality::Current();
    digest.Add(quality.antiAliasing);
    digest.Add(quality.shadows);
    digest.Add(quality.shadowDistance);
    digest.Add(quality.shadowMapSize);
    digest.Add(quality.softShadows);
    digest.Add(&Shader::Globals());
    for (const Ref<Light>& light : Light::All()) {
        digest.AddPlace(light->GetTransform()->LocalToWorld());
        digest.Add(light->color);
        digest.Add(light->intensity);
        digest.Add(light->cullingMask);
        digest.Add(light->shadowStrength);
        digest.Add(light->keepsShadows);
    }
}

/// As the camera draws with it, which its hooks may have changed for it alone.
void AddSceneLook(Digest& digest) {
    const RenderSettings& settings = RenderSettings::Current();
    digest.Add(settings.fog);
    digest.Add(settings.fogColor);
    digest.Add(settings.fogStart);
    digest.Add(settings.fogEnd);
    digest.Add(settings.ambientSky);
    digest.Add(settings.ambientGround);
    digest.Add(settings.sky.Get());
}

void AddRenderer(Digest& digest, Renderer& renderer, const Camera& camera, const Frustum& view) {
    const int32_t layer = renderer.Owner()->Layer();
    if (!camera.SeesLayer(layer)) return;
    // What lies outside the view may still cast a shadow into it.
    const bool casts = renderer.shadowMode != ShadowMode::Off;
    std::optional<Renderer::Geometry> geometry;
    // The test accepts any bounds from a shadow caster, and otherwise only those that touch the
    // view.
    renderer.WorldBoundsAndGeometry(
        camera, [&](const Bounds& bounds) { return casts || view.Touches(bounds); }, geometry);
    // Comes before the first `Add`, so a renderer with nothing to draw leaves no trace in the
    // stamp.
    if (!geometry || !geometry->mesh) return;
    digest.Add(renderer.InstanceId());
    digest.Add(layer);
    digest.AddShape(*geometry);
    digest.Add(geometry->texture);
    digest.Add(geometry->values);
    digest.Add(renderer.sortingOrder);
    digest.Add(renderer.shadowMode);
    digest.Add(renderer.receivesShadows);
    digest.Add(&renderer.GetPropertyBlock());
    int32_t slot = 0;
    // `slot` moves on for a null material as well, so each property block stays paired with the
    // material at its own position.
    for (const Ref<Material>& material : renderer.DrawnMaterials()) {
        digest.Add(material.Get());
        digest.Add(&renderer.GetPropertyBlock(slot++));
    }
}

void AddCamera(Digest& digest, Camera& camera) {
    // Looked at before any hook runs, so a working effect ends the stamp without this camera's
    // hooks being called.
    for (const Ref<ImageEffect>& effect : camera.Owner()->GetComponents<ImageEffect>())
        if (effect && effect->Enabled() && !effect->IsIdle()) throw Moving{};
    const List<Ref<CameraHook>> hooks = camera.Owner()->GetComponents<CameraHook>();
    // Both notices go through the one list fetched above, but `Enabled` is asked anew each time: a
    // hook switched off in between misses the second.
    const auto notify = [&](void (CameraHook::*notice)(Camera&)) {
        for (const Ref<CameraHook>& hook : hooks)
            if (hook && hook->Enabled()) Guarded("A camera hook", [&] { (*hook.*notice)(camera); });
    };
    // Must precede every reading below, since a hook may move the camera or change the settings.
    notify(&CameraHook::OnBeforeCamera);
    AddSceneLook(digest);
    digest.Add(camera.InstanceId());
    digest.AddPlace(camera.WorldToCamera());
    digest.AddPlace(camera.Projection());
    digest.Add(camera.PixelArea());
    digest.Add(camera.depth);
    digest.Add(camera.cullingMask);
    digest.Add(camera.clearMode);
    digest.Add(camera.backgroundColor);
    digest.Add(camera.orthographic);
    digest.Add(static_cast<const Texture*>(camera.target.Get()));
    const Frustum view = camera.View();
    for (Renderer* renderer : Renderer::Active()) AddRenderer(digest, *renderer, camera, view);
    // Sent only once the renderers are read, so that what a hook set up for this camera holds
    // throughout.
    notify(&CameraHook::OnAfterCamera);
}

}  // namespace

std::optional<uint64_t> PictureStamp::OfScreen() {
    Digest digest;
    try {
        AddLook(digest);
        for (const Ref<Camera>& camera : Camera::Shown())
            if (camera && camera->IsActiveAndEnabled()) AddCamera(digest, *camera);
    } catch (const Moving&) {
        // What was digested so far is dropped, as a partial stamp could match another frame's.
        return std::nullopt;
    }
    return digest.Value();
}
