#pragma once

#include "engine/scene/Component.h"

struct AnimationEvent;

/// A component that poses its object once a frame, after `OnFrame` and before `OnLateFrame`.
class AnimationDriver : public Component {
public:
    /// Moves on by that much and poses the object at once.
    virtual void Advance(float seconds) = 0;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

    /// A receiver may do anything, destroy this object included, so this comes last in `Advance`.
    void Announce(const List<AnimationEvent>& events);

private:
    static void AdvanceAll();
};
