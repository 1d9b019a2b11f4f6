#include "engine/platform/Operation.h"

#include "base/Log.h"

void Operation::Complete() {
    const Ref<Operation> self(this);
    mIsDone = true;
    // Listeners often hold the operation, so they are dropped once they have heard.
    const auto listeners = std::exchange(completed, {});
    Guarded("the completion of an operation", [&] { listeners(self); });
}
