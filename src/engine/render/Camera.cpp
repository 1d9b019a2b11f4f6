/*
 * Keeps the list of active cameras, settles their drawing order, and converts points between
 * world, viewport and screen. The conversions go through `WorldToCamera`, `Projection` and
 * `PixelArea`, so a matrix set by hand takes effect in all that use it. Throughout, z stays the
 * distance in front of the camera rather than a clip depth, which is what lets a converted point
 * be converted back.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "base/Immortal.h"
#include "base/Numbers.h"
#include "engine/platform/Screen.h"

namespace {

/// Keeps a projection finite whatever it is given.
constexpr float kTiny = 1e-4f;
constexpr float kWidestView = 179;

List<Ref<Camera>>& ActiveCameras() { return Immortal<List<Ref<Camera>>, Camera>(); }

}  // namespace

Frustum::Frustum(const Matrix4& worldToClip) {
    // glm stores columns, so the transpose makes rows available. A point is inside when -w <= x <=
    // w, and likewise for y and z; row 3 plus or minus an axis row gives each side as a plane. The
    // planes are not normalized, as only the sign of a distance is used.
    const Matrix4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        mPlanes[axis * 2] = rows[3] + rows[axis];
        mPlanes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    return std::ranges::all_of(mPlanes, [&](const Vector4& plane) {
        const Vector3 normal(plane);
        // Tests the corner that lies furthest to the inner side. For normal (1, 0, 0) and w 5, a
        // box with extent 2 centred at x -6 gives 1 and touches; at -8 it gives -1 and is out.
        return glm::dot(normal, bounds.center) + glm::dot(glm::abs(normal), bounds.Extents()) + plane.w >= 0;
    });
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : ActiveCameras().Span())
        if (camera->Owner()->Tag() == kMainTag) return camera;
    return nullptr;
}

List<Ref<Camera>> Camera::All() {
    List<Ref<Camera>> cameras = ActiveCameras();
    cameras.Sort([](const Ref<Camera>& left, const Ref<Camera>& right) {
        // False sorts before true, so `!target` puts the cameras with a target first.
        return std::pair(!left->target, left->depth) < std::pair(!right->target, right->depth);
    });
    return cameras;
}

List<Ref<Camera>> Camera::Shown() {
    const List<Ref<Camera>> cameras = All();
    // Ends as the last camera that paints the whole screen. If cameras 1 and 2 of four both do, 0
    // and 1 are left out unless they have a target; if none does, 0 keeps them all.
    int32_t covering = 0;
    for (int32_t index = 0; index < cameras.Count(); ++index)
        if (cameras[index]->IsActiveAndEnabled() && cameras[index]->PaintsWholeScreen()) covering = index;
    List<Ref<Camera>> shown;
    for (int32_t index = 0; index < cameras.Count(); ++index)
        if (index >= covering || cameras[index]->target) shown.Add(cameras[index]);
    return shown;
}

bool Camera::PaintsWholeScreen() const {
    // The comparison takes in `Sky` and `Color`, so it depends on the order of `ClearMode`.
    return !target && clearMode <= ClearMode::Color && viewport == Rect{0, 0, 1, 1};
}

void Camera::OnActivate() { ActiveCameras().Add(this); }

void Camera::OnDeactivate() { ActiveCameras().Remove(this); }

void Camera::CopyFrom(const Ref<Camera>& other) {
    const auto settings = [](Camera& camera) {
        // A tuple of references, so one assignment copies every member named. A new setting must
        // be added here to be copied.
        return std::tie(camera.depth, camera.cullingMask, camera.clearMode, camera.backgroundColor, camera.viewport,
                        camera.target, camera.orthographic, camera.orthographicSize, camera.fieldOfView,
                        camera.nearClip, camera.farClip, camera.mWorldToCamera, camera.mProjection);
    };
    settings(*this) = settings(*other);
    GetTransform()->SetPosition(other->GetTransform()->Position());
    GetTransform()->SetRotation(other->GetTransform()->Rotation());
}

PixelRect Camera::PixelArea() const {
    const Vector2 size = target ? Vector2(target->Width(), target->Height()) : Screen::Size();
    const Vector2 low = viewport.Min() * size;
    const Vector2 high = viewport.Max() * size;
    // Rounds the edges, not the sizes, so neighbouring viewports meet without gap or overlap: two
    // halves of 101 pixels share one rounded edge and their widths still add up to 101.
    const int32_t x = RoundToInt(low.x);
    const int32_t y = RoundToInt(low.y);
    return {x, y, RoundToInt(high.x) - x, RoundToInt(high.y) - y};
}

float Camera::Aspect() const {
    const PixelRect area = PixelArea();
    return area.IsEmpty() ? 1 : static_cast<float>(area.width) / static_cast<float>(area.height);
}

Matrix4 Camera::WorldToCamera() const {
    if (mWorldToCamera) return *mWorldToCamera;
    // The inverse of the placement without its scale: moves the camera to the origin, then turns
    // by the conjugate, which undoes a unit rotation.
    return glm::translate(glm::mat4_cast(glm::conjugate(GetTransform()->Rotation())), -GetTransform()->Position());
}

Matrix4 Camera::Projection() const {
    if (mProjection) return *mProjection;
    // A perspective needs a near plane above 0, so 0 becomes 0.0001. An orthographic one may start
    // at or behind the camera.
    const float near = orthographic ? nearClip : std::max(nearClip, kTiny);
    const float far = std::max(farClip, near + kTiny);
    if (!orthographic) {
        return glm::perspectiveLH_NO(glm::radians(Clamp(fieldOfView, kTiny, kWidestView)), Aspect(), near, far);
    }
    const float halfHeight = std::max(orthographicSize, kTiny);
    const float halfWidth = halfHeight * Aspect();
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, near, far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 seen = WorldToCamera() * Vector4(world, 1);
    const Vector4 clip = Projection() * seen;
    // In perspective this is a point level with the camera, which has no place in the picture; z
    // still tells its distance.
    if (clip.w == 0) return {0, 0, seen.z};
    return {Vector2(clip) / clip.w * 0.5f + 0.5f, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // Undoes the projection's rows for x and y, which keeps more precision than its inverse does at a far depth.
    const Matrix4 projection = Projection();
    // The axis point at this depth supplies w and any sideways shift of the projection. With w 10,
    // no shift and a scale of 2, viewport x 1 becomes clip x 10 and lies 5 across. This needs a
    // projection in which x and y do not mix.
    const Vector4 onAxis = projection * Vector4(0, 0, point.z, 1);
    const Vector2 clip = (Vector2(point) * 2.0f - 1.0f) * onAxis.w;
    const Vector2 across = (clip - Vector2(onAxis)) / Vector2(projection[0][0], projection[1][1]);
    return TransformPoint(glm::inverse(WorldToCamera()), {across, point.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const PixelRect area = PixelArea();
    // At least 1, so that an empty area does not divide by zero.
    const Vector2 size(std::max(area.width, 1), std::max(area.height, 1));
    return {(Vector2(point) - Vector2(area.x, area.y)) / size, point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    const PixelRect area = PixelArea();
    return {Vector2(point) * Vector2(area.width, area.height) + Vector2(area.x, area.y), point.z};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    const Vector3 origin = ScreenToWorldPoint({point, nearClip});
    // The second point lies at least 1 beyond the first, or the direction would have no length:
    // near and far both at 5 use depths 5 and 6.
    return {origin, Normalized(ScreenToWorldPoint({point, std::max(farClip, nearClip + 1)}) - origin)};
}
