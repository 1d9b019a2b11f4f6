#pragma once

#include <array>
#include <optional>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Transform.h"

/// The part of the world that a projection shows.
class Frustum {
public:
    explicit Frustum(const Matrix4& worldToClip);

    /// May also be true for a box just off a corner.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> mPlanes;
};

/// What a camera does to its rectangle before it draws.
enum class ClearMode : int32_t { Sky = 1, Color, Depth, Nothing };

/// Draws what lies along its object's +z, in every drawn frame while it is active and enabled.
/// Screen points are pixels from the lower left corner and viewport points run from 0 to 1; in both, z is the
/// distance in front of the camera. The object's scale plays no part.
class Camera final : public Component {
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    /// Cameras draw in rising order of depth, after those with a target.
    float depth = 0;
    /// A bit for each layer that it sees.
    int32_t cullingMask = -1;
    ClearMode clearMode = ClearMode::Sky;
    Color backgroundColor{0.2f, 0.3f, 0.47f, 1};
    /// Its share of the screen or target.
    Rect viewport{0, 0, 1, 1};
    /// Drawn into in place of the screen.
    Ref<RenderTexture> target;

    bool orthographic = false;
    /// Half the height that it sees.
    float orthographicSize = 5;
    /// From top to bottom.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;

    /// The first active camera whose object is tagged `kMainTag`.
    static Ref<Camera> Main();
    /// The one that is drawing at this moment.
    static Ref<Camera> Current();
    /// Those that are active and enabled, in the order that they draw.
    static List<Ref<Camera>> All();
    /// Of `All`, those whose pictures can be seen: one that draws into the screen before another that paints all of
    /// it over shows nothing, as the world's camera does behind a scene that has a camera of its own.
    static List<Ref<Camera>> Shown();
    /// Whether its clear covers the whole screen, whatever was drawn there before.
    bool PaintsWholeScreen() const;

    /// Every setting above, and the other's place.
    void CopyFrom(const Ref<Camera>& other);
    bool SeesLayer(int32_t layer) const { return (static_cast<uint32_t>(cullingMask) >> (layer & 31) & 1) != 0; }

    PixelRect PixelArea() const;
    int32_t PixelWidth() const { return PixelArea().width; }
    int32_t PixelHeight() const { return PixelArea().height; }
    float Aspect() const;

    NOT_REFLECTED Matrix4 WorldToCamera() const;
    /// Holds in place of the object's placement until it is set to nothing. It may mirror.
    NOT_REFLECTED void SetWorldToCamera(std::optional<Matrix4> matrix) { mWorldToCamera = matrix; }
    NOT_REFLECTED Matrix4 Projection() const;
    NOT_REFLECTED void SetProjection(std::optional<Matrix4> matrix) { mProjection = matrix; }
    NOT_REFLECTED Frustum View() const { return Frustum(Projection() * WorldToCamera()); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    /// From the near plane outwards.
    Ray ScreenPointToRay(Vector2 point) const;

    /// Draws now, enabled or not.
    void Render();

    /// What drawing keeps of its picture from one frame to the next.
    NOT_REFLECTED gpu::MirrorSlot& Kept() const { return mKept; }
    /// The depths of its sun's shadows, kept from one frame to the next for the region that it alone looks at.
    NOT_REFLECTED gpu::MirrorSlot& KeptShadows() const { return mKeptShadows; }

private:
    void OnActivate() override;
    void OnDeactivate() override;

    std::optional<Matrix4> mWorldToCamera;
    std::optional<Matrix4> mProjection;
    mutable gpu::MirrorSlot mKept;
    mutable gpu::MirrorSlot mKeptShadows;
};
