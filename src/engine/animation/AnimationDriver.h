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

    /// Asks the memory for what `Advance` will read, a few drivers before its turn, so that a crowd's poses overlap
    /// their waits for memory instead of taking them one by one. Each depth may follow pointers that the one before
    /// asked for; none changes anything.
    virtual void Foresee(int32_t /*depth*/) const {}

    /// A receiver may do anything, destroy this object included, so this comes last in `Advance`.
    void Announce(const List<AnimationEvent>& events);

private:
    static void AdvanceAll();

    /// Between `OnActivate` and `OnDeactivate`: whether it is active and enabled, without reading its object, which
    /// the walk over every driver would otherwise read for nothing else.
    bool mAdvances = false;
};
