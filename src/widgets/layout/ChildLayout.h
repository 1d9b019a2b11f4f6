#pragma once

#include "engine/scene/Transform.h"
#include "widgets/Pivot.h"

/// Places the children of its object. It is enabled for as long as a layout is due, as one is at first.
class ChildLayout : public Component {
public:
    bool sortByName = false;
    /// Hidden children take no place.
    bool hideInactive = true;
    /// The point of the whole arrangement that lies on the object's origin.
    Pivot pivot = Pivot::TopLeft;

    void Arrange() { Place(ArrangedChildren()); }
    /// Arranges late in the frame, once, however often it is asked.
    void ArrangeLater() { SetEnabled(true); }
    /// Does the layouts that are due on and beneath an object, the inner ones first.
    static void ArrangeDue(const Ref<SceneObject>& object);
    /// In the order of their places.
    List<Ref<Transform>> ArrangedChildren() const;

protected:
    virtual void Place(const List<Ref<Transform>>& children) = 0;

private:
    void OnLateFrame() override;
};
