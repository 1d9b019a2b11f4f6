#pragma once

#include <optional>

#include "engine/scene/Transform.h"
#include "widgets/Pivot.h"
#include "widgets/Quads.h"
#include "widgets/Rects.h"

class Material;
class Panel;
class Texture;

/// Ties one edge of a widget to a place along another rectangle.
struct REFLECTED EdgeAnchor {
    /// 0 is the target's left or bottom edge, 1 its right or top. Without it the edge is free.
    std::optional<float> relative;
    int32_t offset = 0;
    /// A widget or a panel. Without one: the nearest widget or panel above. A panel that does not clip is the screen.
    WeakRef<SceneObject> target;
};

struct REFLECTED WidgetSize {
    /// A side that was never set takes the size of what the widget shows.
    static constexpr int32_t kUnset = -1;

    int32_t width = kUnset;
    int32_t height = kUnset;

    bool operator==(const WidgetSize&) const = default;
};

/// A rectangle of the interface, in UI units around its object's origin. The nearest panel above draws it: by rising
/// depth, and at equal depth in the order of the hierarchy. A plain widget draws nothing.
class Widget : public Component {
public:
    /// With one edge of an axis anchored the widget moves; with both it stretches. Call `UpdateAnchors` after a change.
    EdgeAnchor left, right, bottom, top;
    /// Short for anchoring all four edges this far inside the rectangle above.
    std::optional<int32_t> fill;
    /// Takes touches in its rectangle, unless the object has a `BoxCollider`, which then decides. Controls set it.
    bool touchable = false;
    /// Keeps the object's `BoxCollider` on the rectangle.
    bool resizeCollider = false;

    int32_t Width() const { return Size().width; }
    int32_t Height() const { return Size().height; }
    WidgetSize Size() const;
    void SetWidth(int32_t width) { SetSize(width, Height()); }
    void SetHeight(int32_t height) { SetSize(Width(), height); }
    void SetSize(int32_t width, int32_t height);
    /// Takes the size of its picture or text.
    virtual void FitToContent();

    Pivot GetPivot() const { return mPivot; }
    /// The object stays where it is, so the rectangle moves.
    void SetPivot(Pivot pivot);
    int32_t Depth() const { return mDepth; }
    void SetDepth(int32_t depth);

    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    /// Also fades the widgets beneath it.
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha) { SetColor(mColor.WithAlpha(alpha)); }
    /// With that of the widgets above, up to its panel.
    float FinalAlpha() const { return mColor.a * InheritedTint().a; }
    /// Multiplies the colour of this widget and those beneath it, and leaves their own colours alone: for buttons.
    Color Shade() const { return mShade; }
    void SetShade(Color shade);
    /// Draws in this share of the rectangle only, from the bottom left corner: for bars.
    void SetDrawnShare(Vector2 share) { Change(mDrawnShare, share); }

    Rect LocalRect() const;
    /// Bottom left, top left, top right, bottom right.
    List<Vector3> WorldCorners() const { return CornersOf(LocalRect(), GetTransform()->LocalToWorld()); }
    Ref<Panel> GetPanel() const;

    bool IsAnchored() const;
    /// Follows the anchors now; otherwise that happens before each frame is drawn.
    void UpdateAnchors();

    /// The box around the widgets on and beneath `content`, in the space of `space`; an empty one at the origin when
    /// there are none. A clipping panel beneath `content` counts by its clip area.
    static Bounds RelativeBounds(const Ref<Transform>& space, const Ref<Transform>& content,
                                 Hidden hidden = Hidden::Skip);

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnParentChanged() override;

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkChanged();
    }
    /// Has its quads made again before it is next drawn.
    void MarkChanged() { mQuadsStale = true; }
    Rect DrawnRect() const;

    /// The size of what it shows, if it shows anything.
    virtual std::optional<WidgetSize> ContentSize() const { return std::nullopt; }
    /// Brings `mSize` up to date before it is read.
    virtual void SettleSize() const {}
    /// Its size, pivot or depth was set.
    virtual void OnReshaped() {}
    void FitCollider() const;

    /// `tint` is what the widgets above and the shade add to its colour.
    virtual void AddQuads(Quads& /*quads*/, Color /*tint*/) {}
    virtual Texture* DrawnTexture() const { return nullptr; }
    virtual Material* DrawnMaterial() const { return nullptr; }
    /// Changes when a shared asset does, in a way that makes the quads wrong.
    virtual uint32_t AssetRevision() const { return 0; }

    REFLECTED mutable WidgetSize mSize;

private:
    friend class PanelDrawing;
    friend class WidgetSystem;

    /// What the anchors were last worked out from, and what came of it.
    struct AnchorMemo {
        WeakRef<Component> frameAbove;
        size_t stamp = 0;
        Vector4 edges;
        WidgetSize size;
        bool busy = false;
        bool listed = false;
    };

    void FollowAnchors(bool force);
    Component* AnchorFrame(const EdgeAnchor& anchor);
    size_t AnchorStamp();
    Vector4 AnchoredEdges();
    void PlaceEdges(Vector4 edges);
    void LeavePanel();
    void MarkTintChanged();
    Color InheritedTint() const;

    REFLECTED Color mColor = Color::White();
    REFLECTED Pivot mPivot = Pivot::Center;
    REFLECTED int32_t mDepth = 0;
    Color mShade = Color::White();
    Vector2 mDrawnShare{1, 1};
    WeakRef<Panel> mPanel;
    AnchorMemo mAnchors;
    bool mQuadsStale = true;
};
