#pragma once

#include "base/List.h"
#include "core/CSPool.h"
#include "core/PriorityQueue.h"
#include "core/managers/ManagerBasic.h"
#include "engine/scene/Routine.h"

/// A routine that waits for its turn.
class BalanceTask final : public Object, public IPoolObjectInterface {
public:
    void ClearAllData() override;

    int32_t priority = 0;
    Routine work;
};

/// Spreads heavy work over the fixed steps: one step of one routine in each, and more as the queue grows.
class BalanceTaskManager final : public Manager<BalanceTaskManager> {
public:
    /// The smallest number goes first. Each `co_await` ends a step, whatever it waits for; a routine that awaits
    /// another is replaced by it for good.
    NOT_REFLECTED void AddTask(int32_t priority, Routine work);
    /// Queue lengths, such as "10,20;", each of which earns one more step when it is exceeded. Throws `FormatError`.
    void ParseBalanceSpeed(std::string_view balanceSpeed);

    void FixedUpdate() override;

private:
    struct TaskComparer {
        bool operator()(const Ref<BalanceTask>& left, const Ref<BalanceTask>& right) const {
            return left->priority > right->priority;
        }
    };

    void DoWork();

    PriorityQueue<Ref<BalanceTask>, TaskComparer> mRoutineQueue;
    Routine mCurrentWork;
    List<int32_t> mBalanceSpeed;
};
