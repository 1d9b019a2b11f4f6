#pragma once

#include <compare>
#include <memory>
#include <optional>

#include "engine/scene/Transform.h"

class Camera;
class PanelDrawing;

enum class Clipping { None, Hard, Soft };

/// Where a panel stands among the others: a greater one is drawn later and touched first.
struct PanelRank {
    int32_t sortingOrder = 0;
    int32_t depth = 0;
    /// How many panels lie above it in the hierarchy.
    int32_t nesting = 0;
    int32_t instanceId = 0;

    auto operator<=>(const PanelRank&) const = default;
};

/// Draws the widgets beneath it, down to the next panel, in as few batches as their order allows.
/// Moving, fading or scrolling a panel rebuilds nothing.
class Panel : public Component {
public:
    /// Orders panels that have the same sorting order. It counts from the depth of the panel above.
    int32_t depth = 0;
    Clipping clipping = Clipping::None;
    /// The clip area at rest: centre x, centre y, width and height. Panels above clip it further.
    Vector4 clipRegion{0, 0, 300, 200};
    /// When set, the clip region is kept this far inside the widget of the parent object.
    std::optional<int32_t> clipInset;
    /// Moves the clip area. Scrolling moves the panel one way and this the other.
    Vector2 clipOffset;
    /// The width of the faded edge in soft clipping.
    Vector2 clipSoftness{4, 4};
    /// Also fades the panels beneath it.
    float alpha = 1;

    Panel();
    ~Panel() override;

    /// Its own order, or else that of the panel above. Renderers are sorted by the same numbers.
    int32_t SortingOrder() const;
    void SetSortingOrder(int32_t order) { mSortingOrder = order; }
    /// What a template or `SetSortingOrder` gave, if anything.
    std::optional<int32_t> OwnSortingOrder() const { return mSortingOrder; }
    NOT_REFLECTED PanelRank Rank() const;

    bool IsClipping() const { return clipping != Clipping::None; }
    /// Follows `clipInset` now; otherwise that happens before each frame is drawn.
    void FitClipRegion();
    /// The clip region with its offset.
    Vector4 FinalClipRegion() const { return clipRegion + Vector4(clipOffset, 0, 0); }
    /// The clip area; for a panel that does not clip, the size of the screen around its origin.
    Rect LocalRect() const;
    /// Of `LocalRect`: bottom left, top left, top right, bottom right.
    List<Vector3> WorldCorners() const;
    /// The clip area inside its faded edge.
    Rect ClearRect() const;
    /// What this panel and those above leave visible, in this panel's space; nothing when none of them clips.
    std::optional<Rect> VisibleRect() const;
    /// The least move that brings a rectangle of the panel's space inside the clip area or, where it is the larger,
    /// makes it cover that area.
    Vector2 OffsetToShow(Vector2 min, Vector2 max) const;
    /// Moves the panel and leaves the clip area where it is on the screen.
    void Scroll(Vector2 offset);

    float FinalAlpha() const;
    Ref<Panel> ParentPanel() const;
    /// Its object's layer; an object left on layer 0 goes by those above.
    int32_t DrawnLayer() const;
    /// The widget camera that sees its layer, if there is one.
    Ref<Camera> GetCamera() const;

    /// The batches, made on first use.
    NOT_REFLECTED PanelDrawing& Drawing();
    /// Widgets have come, gone or changed depth.
    void MarkOrderChanged();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    REFLECTED std::optional<int32_t> mSortingOrder;
    std::unique_ptr<PanelDrawing> mDrawing;
};
