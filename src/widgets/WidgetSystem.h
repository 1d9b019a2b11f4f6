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

private:
    friend class Panel;
    friend class Widget;
    friend class WidgetLabel;

    struct State;

    static State& Get();
    static void AddPanel(Panel& panel);
    static void RemovePanel(Panel& panel);
    static void AddAnchored(Widget& widget);
    static void AddChangedLabel(WidgetLabel& label);
};
