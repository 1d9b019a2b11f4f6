#pragma once

#include "base/Delegate.h"
#include "base/Marks.h"
#include "base/Ref.h"
#include "engine/scene/Routine.h"

/// Work that ends on a later frame. Poll it, listen to `completed`, or wait in a routine with
/// `co_await operation->End()`. All of it is for the main thread.
class Operation : public Object {
public:
    /// Raised once, never inside the call that started the work.
    Delegate<void(Ref<Operation>)> completed;

    bool IsDone() const { return mIsDone; }
    /// From 0 to 1.
    virtual float Progress() const { return mIsDone ? 1.0f : 0.0f; }
    NOT_REFLECTED Wait End() { return Until({this, &Operation::IsDone}); }

protected:
    void Complete();
    /// For work that is done once more: it is not done until it completes again.
    void Restart() { mIsDone = false; }

private:
    bool mIsDone = false;
};
