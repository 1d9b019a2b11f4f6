#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Object.h"

/// A top-level state of the client. `StateManager` makes it by its class name, and keeps it between visits.
class REFLECTED GameState : public Object {
public:
    virtual void OnEnter() {}
    virtual void OnExit() {}
    /// Another state was pushed on top of it.
    virtual void OnOverlap() {}
    virtual void OnResume() {}
    virtual void Update() {}
    /// Its entry failed part-way, and no `OnExit` will follow: it must stop listening.
    virtual void OnAbandon() {}

    std::string Name() const;
    bool IsState(std::string_view name) const { return name == Name(); }
};
