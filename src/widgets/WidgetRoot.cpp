/*
 * Scales the interface root to the screen's height and keeps a shared list of the cameras that
 * show widgets. Cameras join it on creation and leave on disposal; `Find` and `ViewStamp` read it.
 */
#include "widgets/WidgetRoot.h"

#include "base/Immortal.h"
#include "engine/platform/Screen.h"
#include "widgets/Rects.h"
#include "widgets/WidgetSystem.h"
#include "widgets/text/WidgetFont.h"

namespace {

List<Ref<Camera>>& WidgetCameras() { return Immortal<List<Ref<Camera>>, WidgetCamera>(); }

// At least 1 on each axis, as both are divided by.
Vector2 ScreenSize() { return glm::max(Screen::Size(), 1.0f); }

}  // namespace

// The axis that needs more units per pixel decides: a screen of 760 by 800 gives the larger of 2
// and 1.
float WidgetRoot::DesignZoom() { return std::max(kDesignWidth / ScreenSize().x, kDesignHeight / ScreenSize().y); }

void WidgetRoot::FitCameras() {
    // Brings the scale up to date with the screen size that the zoom is taken from.
    OnFrame();
    for (const Ref<Camera>& camera : Owner()->GetComponentsInChildren<Camera>(Hidden::Include)) {
        camera->orthographicSize = DesignZoom();
    }
}

void WidgetRoot::OnCreate() {
    if (atlas) WidgetAtlas::SetDefault(atlas);
    if (font) WidgetFont::SetDefault(font);
    OnFrame();
}

// At a height of 800 a UI unit becomes 0.0025 world units.
void WidgetRoot::OnFrame() { GetTransform()->SetLocalScale(Vector3(2 / ScreenSize().y)); }

Ref<Camera> WidgetCamera::Find(int32_t layer) {
    Ref<Camera> found;
    for (const Ref<Camera>& camera : WidgetCameras()) {
        if (!camera || camera->target || !camera->SeesLayer(layer)) continue;
        // Pairs compare activity before depth, so a camera that is off wins only when no active
        // one fits. Equal ranks keep the earlier one.
        const auto rank = [](const Ref<Camera>& each) { return std::pair(each->IsActiveAndEnabled(), each->depth); };
        if (!found || rank(camera) > rank(found)) found = camera;
    }
    return found;
}

size_t WidgetCamera::ViewStamp() {
    size_t stamp = Stamp(0, Screen::Width(), Screen::Height());
    for (const Ref<Camera>& camera : WidgetCameras()) {
        if (camera) stamp = Stamp(stamp, camera->orthographicSize, camera->viewport.width, camera->viewport.height);
    }
    return stamp;
}

void WidgetCamera::OnBeforeCamera(Camera& camera) { WidgetSystem::PrepareDrawing(camera.cullingMask); }

void WidgetCamera::OnCreate() { WidgetCameras().Add(Owner()->GetOrAddComponent<Camera>()); }

void WidgetCamera::OnDispose() {
    WidgetCameras().RemoveAll([this](const Ref<Camera>& camera) { return !camera || camera->Owner() == Owner(); });
}
