/*
 * Finds where each dazzling light falls in the game camera's picture, and builds one mesh of quads
 * on the line from there through the middle. The mesh is emptied and refilled for each request by
 * the flare camera. The game camera decides what is seen, the flare camera where the quads lie in
 * the world.
 */
#include "engine/render/effects/LensFlare.h"

#include "engine/physics/Physics.h"

namespace {

constexpr Vector2 kMiddle{0.5f, 0.5f};
/// A flare dims within this share of the picture's edge.
constexpr float kEdgeFade = 0.1f;
constexpr float kDepthAfterGame = 0.1f;

}  // namespace

std::optional<Vector2> LensFlare::PlaceIn(const Ref<Camera>& camera) const {
    const Vector3 eye = camera->GetTransform()->Position();
    // A directional light has no place, so a point `farClip` away against its direction stands in.
    const Vector3 light = directional ? eye - GetTransform()->Forward() * camera->farClip : GetTransform()->Position();
    const Vector3 point = camera->WorldToViewportPoint(light);
    if (point.z <= 0 || !Rect{0, 0, 1, 1}.Contains(Vector2(point))) return std::nullopt;
    if (Physics::CastRay({eye, light - eye}, glm::distance(eye, light), blockingMask, Triggers::Skip))
        return std::nullopt;
    return Vector2(point);
}

void FlareBatch::SwitchCamera(const Ref<Camera>& camera) {
    gameCamera = camera;
    if (!flareCamera) return;
    flareCamera->viewport = camera->viewport;
    flareCamera->depth = camera->depth + kDepthAfterGame;
}

Vector3 FlareBatch::OnLens(Vector2 point) const {
    // Halfway between the clip planes, so that neither cuts the quads.
    return flareCamera->ViewportToWorldPoint({point, (flareCamera->nearClip + flareCamera->farClip) / 2});
}

Bounds FlareBatch::WorldBounds() const { return {flareCamera ? OnLens(kMiddle) : GetTransform()->Position()}; }

Renderer::Geometry FlareBatch::GeometryFor(const Camera& camera) {
    // Other cameras get no mesh, and leave the shared one untouched.
    if (!gameCamera || flareCamera.Get() != &camera) return {};
    MeshData& data = mQuads->Edit();
    data.Clear();
    for (const Ref<LensFlare>& flare : flares) {
        const std::optional<Vector2> light =
            flare && flare->IsActiveAndEnabled() ? flare->PlaceIn(gameCamera) : std::nullopt;
        if (!light) continue;
        const Vector2 toEdge = kMiddle - glm::abs(*light - kMiddle);
        // A light at (0.95, 0.5) is 0.05 from the edge, which gives half strength.
        const float strength = Clamp01(std::min(toEdge.x, toEdge.y) / kEdgeFade);
        for (const LensFlare::Spot& spot : flare->spots) {
            // Unclamped, since places below 0 lie past the middle: with the light at x 0.8, place
            // -1 gives 0.2.
            const Vector2 center = LerpUnclamped(kMiddle, *light, spot.place);
            const Vector2 size = Vector2(spot.size / camera.Aspect(), spot.size) * flare->globalScale;
            for (const Vector2& corner : MeshData::kQuadCorners) {
                data.positions.push_back(OnLens(center + (corner - kMiddle) * size));
                data.uvs.push_back(corner);
                data.colors.push_back(Pixel::From(spot.color.WithAlpha(spot.color.a * strength)));
            }
            data.CloseQuad();
        }
    }
    return {data.positions.empty() ? nullptr : mQuads.Get()};
}
