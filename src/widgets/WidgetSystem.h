#pragma once

#include "base/List.h"
#include "base/Ref.h"

class Panel;
class Widget;
class WidgetLabel;

/// The toolkit's share of each frame. It joins the frame loop with the first widget or panel.
class WidgetSystem {
public:
    /// The active ones, in no order.
    static const List<Ref<Panel>>& Panels();
    /// Finishes changed labels and follows anchors. It runs before drawing, also in frames that are not drawn.
    static void Settle();
    /// Brings the batches of the panels on those layers up to date, and into their order. Needs no graphics device.
    static void PrepareDrawing(int32_t layerMask = -1);
    /// The labels beneath active panels lay themselves out again.
    static void ReflowLabels();

private:
    friend class Panel;
    friend class Widget;
    friend class WidgetLabel;

    struct State;

    static State& Get();
    /// `WidgetCamera::ViewStamp` as the last `Settle` found it.
    static size_t ViewStamp();
    static void AddPanel(Panel& panel);
    static void RemovePanel(Panel& panel);
    static void AddAnchored(Widget& widget);
    static void AddChangedLabel(WidgetLabel& label);
};
