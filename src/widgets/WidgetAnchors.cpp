/*
 * Moves and stretches widgets to follow their anchors. `UpdateAnchors` turns `fill` into edge
 * anchors, lists the widget with `WidgetSystem` and places it at once. An unforced `FollowAnchors`
 * first compares a stamp of everything the result depends on, and works out the edges only when
 * that differs. Taking the stamp also updates the widgets anchored to, so a chain settles from its
 * far end. The results are kept in `mAnchors` for the next comparison.
 */
#include "base/Numbers.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"
#include "widgets/WidgetSystem.h"

namespace {

/// What the widget or panel on an object offers to anchor to.
Component* FrameOn(const SceneObject& object) {
    // A widget goes before a panel on the same object.
    if (const Ref<Widget> widget = object.GetComponent<Widget>()) return widget.Get();
    return object.GetComponent<Panel>().Get();
}

Rect RectOf(const Component& frame) {
    const auto* widget = dynamic_cast<const Widget*>(&frame);
    // The cast relies on `FrameOn`, which yields nothing but widgets and panels.
    return widget ? widget->LocalRect() : static_cast<const Panel&>(frame).LocalRect();
}

}  // namespace

bool Widget::IsAnchored() const { return fill || left.relative || right.relative || bottom.relative || top.relative; }

void Widget::UpdateAnchors() {
    if (!IsAnchored()) return;
    // `fill` is emptied as it is read, so it is applied once and lives on as edge anchors. An
    // inset of 10 in a frame from 0 to 200 gives edges at 10 and 190; an edge with an anchor of
    // its own keeps it.
    if (const std::optional<int32_t> inset = std::exchange(fill, std::nullopt)) {
        const auto tie = [](EdgeAnchor& edge, float relative, int32_t offset) {
            if (!edge.relative) edge = {relative, offset, edge.target};
        };
        tie(left, 0, *inset);
        tie(bottom, 0, *inset);
        tie(right, 1, -*inset);
        tie(top, 1, -*inset);
    }
    // Activity is tested first, so an inactive widget is not flagged as listed without having been
    // added.
    if (IsActiveAndEnabled() && !std::exchange(mAnchors.listed, true)) WidgetSystem::AddAnchored(*this);
    FollowAnchors(true);
}

void Widget::FollowAnchors(bool force) {
    // Widgets may be anchored to each other in a ring.
    if (std::exchange(mAnchors.busy, true)) return;
    // The stamp is taken even when forced, since that is what updates the widgets this one depends
    // on.
    if (AnchorStamp() != mAnchors.stamp || force) {
        // A window that moves as a whole leaves the edges as they were, and must not undo a tween of this widget.
        constexpr float kNoise = 0.01f;
        const Vector4 edges = AnchoredEdges();
        const bool moved = glm::any(glm::greaterThan(glm::abs(edges - mAnchors.edges), Vector4(kNoise)));
        // The size is compared as well, to catch a resize from elsewhere that left the edges
        // alone.
        if (force || moved || Size() != mAnchors.size) PlaceEdges(edges);
        // Taken anew because `PlaceEdges` may have changed the size, which is part of it; the
        // earlier stamp would seem out of date on the next pass.
        mAnchors.stamp = AnchorStamp();
    }
    mAnchors.busy = false;
}

Component* Widget::AnchorFrame(const EdgeAnchor& anchor) {
    if (!anchor.relative) return nullptr;
    if (const SceneObject* target = anchor.target.Get()) return FrameOn(*target);
    // The nearest frame is remembered until the widget is activated again, gets another parent or
    // loses that frame.
    if (!mAnchors.frameAbove) {
        for (Ref<SceneObject> above = Owner()->Parent(); above && !mAnchors.frameAbove; above = above->Parent()) {
            mAnchors.frameAbove = FrameOn(*above);
        }
    }
    return mAnchors.frameAbove.Get();
}

/// Also has the widgets that it is anchored to follow their own anchors first.
size_t Widget::AnchorStamp() {
    const Ref<Transform> parent = GetTransform()->Parent();
    const WidgetSize size = Size();
    // Its own size counts because a widget held by its right edge alone must move when its width
    // changes.
    size_t stamp = Stamp(0, size.width, size.height, parent ? parent->Version() : 0);
    const Component* previous = nullptr;
    for (const EdgeAnchor* anchor : {&left, &right, &bottom, &top}) {
        Component* frame = AnchorFrame(*anchor);
        // Consecutive edges on the same frame add it once.
        if (!frame || std::exchange(previous, frame) == frame) continue;
        if (auto* widget = dynamic_cast<Widget*>(frame)) {
            // A listed widget recalculates only on a change. One not yet listed goes through the
            // full start, which also resolves its `fill`.
            widget->mAnchors.listed ? widget->FollowAnchors(false) : widget->UpdateAnchors();
            const WidgetSize frameSize = widget->Size();
            // A pivot shifts the rectangle without changing the transform's version, so it is
            // folded in separately.
            stamp = Stamp(stamp, frameSize.width, frameSize.height, widget->mPivot);
        } else if (const auto* panel = static_cast<Panel*>(frame); panel->IsClipping()) {
            const Vector4 clip = panel->FinalClipRegion();
            stamp = Stamp(stamp, clip.x, clip.y, clip.z, clip.w);
        } else {
            stamp = Stamp(stamp, WidgetSystem::ViewStamp());
        }
        stamp = Stamp(stamp, frame->GetTransform()->Version());
    }
    return stamp;
}

/// Left, bottom, right and top in the parent's space; 0 for a free edge.
Vector4 Widget::AnchoredEdges() {
    const EdgeAnchor* anchors[] = {&left, &bottom, &right, &top};
    const Ref<Transform> parent = GetTransform()->Parent();
    Vector4 edges(0);
    for (int edge = 0; edge < 4; ++edge) {
        const Component* frame = AnchorFrame(*anchors[edge]);
        if (!frame) continue;
        const Rect rect = Transformed(RectOf(*frame), MatrixBetween(*frame->GetTransform(), parent.Get()));
        // The order is left, bottom, right, top, so even indexes lie along x and odd ones along y.
        const int axis = edge % 2;
        // For a frame from -100 with a width of 200, relative 1 and offset -10 give 90.
        edges[edge] = rect.Min()[axis] + rect.Size()[axis] * *anchors[edge]->relative + anchors[edge]->offset;
    }
    return edges;
}

void Widget::PlaceEdges(Vector4 edges) {
    const glm::bvec2 low(AnchorFrame(left) != nullptr, AnchorFrame(bottom) != nullptr);
    const glm::bvec2 high(AnchorFrame(right) != nullptr, AnchorFrame(top) != nullptr);
    // Sizes come before the position, because `LocalRect` below depends on them. Edges at 10 and
    // 190 make a width of 180.
    if (low.x && high.x) SetWidth(RoundToInt(edges.z - edges.x));
    if (low.y && high.y) SetHeight(RoundToInt(edges.w - edges.y));

    const Rect rect = LocalRect();
    Vector3 position = GetTransform()->LocalPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (low[axis]) {
            // An edge at 10 with a rectangle from -50 to 50 puts the object at 60. The low edge
            // decides when both are anchored.
            position[axis] = std::round(edges[axis]) - rect.Min()[axis];
        } else if (high[axis]) {
            position[axis] = std::round(edges[axis + 2]) - rect.Max()[axis];
        }
    }
    GetTransform()->SetLocalPosition(position);
    mAnchors.edges = edges;
    mAnchors.size = Size();
}
