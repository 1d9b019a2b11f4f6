/*
 * Queues routines by priority and steps one of them at a time. The routine taken from the queue
 * stays current until it ends, even when a more urgent one is added meanwhile, and the length of
 * the queue decides how many steps a call makes.
 */
#include "assets/BalanceTaskManager.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace {

/// What waits beyond this is worked off at once.
constexpr int32_t kMostWaitingTasks = 30;

}  // namespace

void BalanceTask::ClearAllData() {
    priority = 0;
    work = {};
}

void BalanceTaskManager::AddTask(int32_t priority, Routine work) {
    const Ref<BalanceTask> task = CSPool<BalanceTask>::GetInstance().Spawn();
    task->priority = priority;
    task->work = std::move(work);
    mRoutineQueue.Push(task);
}

void BalanceTaskManager::ParseBalanceSpeed(std::string_view balanceSpeed) {
    mBalanceSpeed.Clear();
    for (const std::string& piece : Text::Split(Text::Trim(balanceSpeed, ";"), ','))
        mBalanceSpeed.Add(Parse<int32_t>(piece));
}

void BalanceTaskManager::FixedUpdate() {
    while (mRoutineQueue.Count() > kMostWaitingTasks) DoWork();
    // With thresholds 10 and 20 and 25 tasks waiting, both are exceeded, which makes three steps
    // together with the one below.
    for (const int32_t threshold : mBalanceSpeed)
        if (mRoutineQueue.Count() > threshold) DoWork();
    DoWork();
}

void BalanceTaskManager::DoWork() {
    if (!mCurrentWork) {
        if (mRoutineQueue.Count() == 0) return;
        const Ref<BalanceTask> task = mRoutineQueue.Pop();
        mCurrentWork = std::move(task->work);
        CSPool<BalanceTask>::GetInstance().Despawn(task);
    }
    bool goesOn = false;
    Guarded("BalanceTask", [&] { goesOn = mCurrentWork && mCurrentWork.Step(); });
    // An ended routine leaves the place empty, so the next call takes a task from the queue.
    if (!goesOn)
        mCurrentWork = {};
    else if (Routine successor = mCurrentWork.TakeAwaited())
        mCurrentWork = std::move(successor);
}
