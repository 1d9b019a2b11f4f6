/*
 * Works out a panel's order, alpha, layer and clip area, mostly by combining its own settings with
 * those of the panels above. Results are computed on request, so a change higher up needs no
 * notice to the panels below. The meshes belong to a `PanelDrawing`, which is created on demand
 * and dropped when the panel is deactivated.
 */
#include "widgets/Panel.h"

#include "engine/render/Camera.h"
#include "widgets/PanelDrawing.h"
#include "widgets/WidgetRoot.h"
#include "widgets/WidgetSystem.h"

// Both are defined here because the `unique_ptr` member needs the complete `PanelDrawing`, which
// the header just declares.
Panel::Panel() = default;
Panel::~Panel() = default;

Ref<Panel> Panel::ParentPanel() const {
    // The search starts one object higher, or the panel could find itself and the recursive
    // methods below would not end.
    const Ref<SceneObject> parent = Owner()->Parent();
    return parent ? parent->GetComponentInParent<Panel>() : nullptr;
}

int32_t Panel::SortingOrder() const {
    if (mSortingOrder) return *mSortingOrder;
    const Ref<Panel> parent = ParentPanel();
    return parent ? parent->SortingOrder() : 0;
}

PanelRank Panel::Rank() const {
    const Ref<Panel> parent = ParentPanel();
    const PanelRank above = parent ? parent->Rank() : PanelRank{};
    // An own sorting order replaces the inherited one, while depths add up. A panel of depth 2
    // with no order of its own, under one of order 10 and total depth 5, gets order 10 and depth
    // 7. The instance id breaks ties.
    return {mSortingOrder.value_or(above.sortingOrder), above.depth + depth, above.nesting + 1, InstanceId()};
}

float Panel::FinalAlpha() const {
    const Ref<Panel> parent = ParentPanel();
    // Alphas multiply down the chain: 0.5 within 0.5 gives 0.25.
    return Clamp01(alpha) * (parent ? parent->FinalAlpha() : 1);
}

int32_t Panel::DrawnLayer() const {
    Ref<SceneObject> object = Owner();
    while (object->Layer() == 0 && object->Parent()) object = object->Parent();
    return object->Layer();
}

Ref<Camera> Panel::GetCamera() const { return WidgetCamera::Find(DrawnLayer()); }

void Panel::FitClipRegion() {
    const Ref<Widget> frame = clipInset && Owner()->Parent() ? Owner()->Parent()->GetComponent<Widget>() : nullptr;
    if (!frame) return;
    const Rect rect = frame->LocalRect();
    // The size stops at zero: a frame 20 wide with an inset of 15 would otherwise give -10.
    clipRegion = {rect.Center(), glm::max(rect.Size() - 2.0f * *clipInset, 0.0f)};
}

Rect Panel::LocalRect() const {
    if (IsClipping()) {
        const Vector4 clip = FinalClipRegion();
        // The clip region holds a centre, a `Rect` its low corner: centre 10 and width 40 give x =
        // -10.
        return {clip.x - clip.z / 2, clip.y - clip.w / 2, clip.z, clip.w};
    }
    // The screen is taken around the panel, so that a window's anchored parts go along when it slides or is scaled.
    Vector2 size(WidgetRoot::kDesignWidth, WidgetRoot::kDesignHeight);
    const Ref<Camera> camera = GetCamera();
    const Ref<WidgetRoot> root = Owner()->GetComponentInParent<WidgetRoot>();
    if (camera && camera->orthographic && root) {
        // The orthographic size is half the view's height in world units; dividing by the root's
        // scale turns it into widget units. A size of 1 at a scale of 0.0025 gives 800.
        const float height = 2 * camera->orthographicSize / root->GetTransform()->WorldScale().y;
        size = {height * camera->Aspect(), height};
    }
    return RectBetween(-size / 2.0f, size / 2.0f);
}

List<Vector3> Panel::WorldCorners() const { return CornersOf(LocalRect(), GetTransform()->LocalToWorld()); }

Rect Panel::ClearRect() const {
    const Rect rect = LocalRect();
    return clipping == Clipping::Soft ? RectBetween(rect.Min() + clipSoftness, rect.Max() - clipSoftness) : rect;
}

std::optional<Rect> Panel::VisibleRect() const {
    std::optional<Rect> visible;
    for (const Panel* panel = this; panel; panel = panel->ParentPanel().Get()) {
        if (!panel->IsClipping()) continue;
        // Each clip area is in its own panel's space and must be brought into this one's before
        // they can be overlapped.
        const Rect clip = Transformed(panel->LocalRect(), MatrixBetween(*panel->GetTransform(), GetTransform().Get()));
        visible = visible ? Overlap(*visible, clip) : clip;
    }
    return visible;
}

Vector2 Panel::OffsetToShow(Vector2 min, Vector2 max) const {
    const Rect area = ClearRect();
    // Any move between the one that lines up the low edges and the one that lines up the high edges will do.
    const Vector2 low = area.Min() - min;
    const Vector2 high = area.Max() - max;
    // Per axis, with an area of 0 to 100, a rectangle from 90 to 120 gives -90 and -20, so it
    // moves by -20. One from -10 to 150 gives 10 and -50; zero lies between, so it stays.
    return glm::clamp(Vector2(0), glm::min(low, high), glm::max(low, high));
}

void Panel::Scroll(Vector2 offset) {
    const Ref<Transform>& transform = GetTransform();
    // The offset is in the panel's space but the position is in its parent's, hence the scale and
    // rotation. `clipOffset` is in the panel's space and takes the offset unchanged.
    const Vector3 move = transform->LocalRotation() * (transform->LocalScale() * Vector3(offset, 0));
    transform->SetLocalPosition(transform->LocalPosition() + move);
    clipOffset -= offset;
}

PanelDrawing& Panel::Drawing() {
    if (!mDrawing) mDrawing = std::make_unique<PanelDrawing>(*this);
    return *mDrawing;
}

void Panel::MarkOrderChanged() {
    if (mDrawing) mDrawing->MarkOrderChanged();
}

void Panel::OnActivate() {
    WidgetSystem::AddPanel(*this);
    FitClipRegion();
    // A panel that is added late takes its widgets from the one above.
    if (const Ref<Panel> parent = ParentPanel()) parent->MarkOrderChanged();
}

void Panel::OnDeactivate() {
    WidgetSystem::RemovePanel(*this);
    // Takes the batches off the screen with it. A new drawing starts with its order stale and
    // collects the widgets afresh.
    mDrawing.reset();
    // A panel that is removed leaves its widgets to the one above.
    if (const Ref<Panel> parent = IsDying() ? ParentPanel() : nullptr) parent->MarkOrderChanged();
}
