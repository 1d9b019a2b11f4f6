/*
 * Keeps a widget's size, pivot, depth and colours, and passes on what a change to them affects:
 * stale quads, the panel's drawing order, the collider and the anchors. Setters return early when
 * nothing changed. Tint is gathered upwards to the nearest panel, while a change of it is spread
 * downwards. Activation looks up the panel and starts the anchors; deactivation leaves the panel
 * again.
 */
#include "widgets/Widget.h"

#include "engine/physics/Collider.h"
#include "widgets/Panel.h"

namespace {

// Used for an unset side when there is no content to measure.
constexpr WidgetSize kPlainSize{100, 100};

void IncludeWidgets(const SceneObject& object, const Matrix4& toSpace, Hidden hidden, bool isTop,
                    std::optional<Bounds>& bounds) {
    const auto include = [&](const Rect& local) {
        const Rect rect = Transformed(local, toSpace);
        // Starts as a point on the first rectangle; a box begun at the origin would always contain
        // the origin.
        if (!bounds) bounds = Bounds{{rect.Min(), 0}, Vector3(0)};
        bounds->Include({rect.Min(), 0});
        bounds->Include({rect.Max(), 0});
    };
    // A clipping panel stands for all that lies beneath it, so the walk ends there. The top object
    // is exempt, so that the content of a clipping panel can itself be measured.
    if (const Ref<Panel> panel = object.GetComponent<Panel>(); panel && panel->IsClipping() && !isTop) {
        return include(panel->LocalRect());
    }
    // A disabled widget is left out, but its children are still visited.
    if (const Ref<Widget> widget = object.GetComponent<Widget>(); widget && widget->Enabled()) {
        include(widget->LocalRect());
    }
    for (const Ref<SceneObject>& child : object.Children().Span()) {
        if (hidden == Hidden::Skip && !child->Active()) continue;
        const Matrix4 toParent = MatrixBetween(*child->GetTransform(), object.GetTransform().Get());
        IncludeWidgets(*child, toSpace * toParent, hidden, false, bounds);
    }
}

}  // namespace

WidgetSize Widget::Size() const {
    SettleSize();
    if (mSize.width >= 0 && mSize.height >= 0) return mSize;
    const WidgetSize content = ContentSize().value_or(kPlainSize);
    return {mSize.width < 0 ? content.width : mSize.width, mSize.height < 0 ? content.height : mSize.height};
}

void Widget::SetSize(int32_t width, int32_t height) {
    // A request for -1 becomes 0, since a negative side means unset and would follow the content
    // again.
    const WidgetSize size{std::max(width, 0), std::max(height, 0)};
    // Compares the stored size, not the effective one, so setting the size that the content
    // already gives still pins it.
    if (size == mSize) return;
    mSize = size;
    MarkChanged();
    OnReshaped();
    FitCollider();
}

void Widget::FitToContent() {
    if (const std::optional<WidgetSize> size = ContentSize()) SetSize(size->width, size->height);
}

void Widget::SetPivot(Pivot pivot) {
    if (std::exchange(mPivot, pivot) == pivot) return;
    MarkChanged();
    OnReshaped();
    FitCollider();
    // The anchor stamp does not cover the widget's own pivot, so the shifted rectangle has to be
    // put back on its edges here.
    if (mAnchors.listed) UpdateAnchors();
}

void Widget::SetDepth(int32_t depth) {
    if (std::exchange(mDepth, depth) == depth) return;
    if (mPanel) mPanel->MarkOrderChanged();
    OnReshaped();
}

void Widget::SetColor(Color color) {
    // Compared before `Change` overwrites the old colour. Only alpha reaches the widgets beneath,
    // so other changes concern this widget's quads alone.
    const bool fades = color.a != mColor.a;
    Change(mColor, color);
    if (fades) MarkTintChanged();
}

void Widget::SetShade(Color shade) {
    if (std::exchange(mShade, shade) != shade) MarkTintChanged();
}

void Widget::MarkTintChanged() {
    // Hidden objects can be passed over: `OnActivate` marks their quads stale when they come back.
    Owner()->ForEach(Hidden::Skip, [](SceneObject& object) {
        if (const Ref<Widget> widget = object.GetComponent<Widget>()) widget->MarkChanged();
    });
}

Color Widget::InheritedTint() const {
    Color tint = mShade;
    // The panel check comes before the step up, so a widget on the panel's own object still tints
    // those beneath it, and nothing above that counts. With white shades, two such widgets of
    // alpha 0.5 give 0.25.
    for (Ref<SceneObject> above = Owner(); !above->GetComponent<Panel>() && (above = above->Parent());) {
        if (const Ref<Widget> widget = above->GetComponent<Widget>()) {
            tint = tint * widget->mShade;
            tint.a *= widget->mColor.a;
        }
    }
    return tint;
}

Rect Widget::LocalRect() const {
    const WidgetSize whole = Size();
    const Vector2 size(whole.width, whole.height);
    // A pivot share of 0.5 on a width of 100 puts the rectangle from -50 to 50.
    const Vector2 min = -PivotShares(mPivot) * size;
    return RectBetween(min, min + size);
}

Rect Widget::DrawnRect() const {
    const Rect rect = LocalRect();
    return RectBetween(rect.Min(), rect.Min() + rect.Size() * mDrawnShare);
}

Ref<Panel> Widget::GetPanel() const { return Owner()->GetComponentInParent<Panel>(); }

void Widget::FitCollider() const {
    const Ref<BoxCollider> collider = resizeCollider ? GetComponent<BoxCollider>() : nullptr;
    if (!collider) return;
    const Rect rect = LocalRect();
    collider->SetCenter({rect.Center(), 0});
    collider->SetSize({rect.Size(), 0});
}

Bounds Widget::RelativeBounds(const Ref<Transform>& space, const Ref<Transform>& content, Hidden hidden) {
    std::optional<Bounds> bounds;
    IncludeWidgets(*content->Owner(), MatrixBetween(*content, &*space), hidden, true, bounds);
    return bounds.value_or(Bounds{});
}

void Widget::OnActivate() {
    MarkChanged();
    // Forgotten before `UpdateAnchors`, because it was found among the former parents.
    mAnchors.frameAbove = nullptr;
    mPanel = GetPanel();
    if (mPanel) mPanel->MarkOrderChanged();
    UpdateAnchors();
    FitCollider();
}

void Widget::OnDeactivate() { LeavePanel(); }

void Widget::OnParentChanged() {
    if (!IsActiveAndEnabled()) return;
    // The former panel is told first, while `mPanel` still points to it; the activation below then
    // tells the new one.
    LeavePanel();
    // The qualified name runs this class's part only, not a subclass's override.
    Widget::OnActivate();
}

void Widget::LeavePanel() {
    if (mPanel) mPanel->MarkOrderChanged();
    mPanel = nullptr;
}
