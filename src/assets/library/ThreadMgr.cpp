/*
 * Runs queued actions on the main thread once a frame, and jobs on threads of their own. The
 * queues and the job list each have their own mutex, and actions run with neither held, so they
 * may queue more work.
 */
#include "assets/library/ThreadMgr.h"

#include "base/Log.h"
#include "engine/scene/Time.h"

namespace ZebPack {

void ThreadMgr::Init() { mNow = Time::Now(); }

void ThreadMgr::QueueOnMainThread(Action action, float time) {
    constexpr float kShortestDelay = 0.01f;
    // Other threads use the time stored last: at 10.0, a delay of 0.5 falls due in the first frame
    // at 10.5 or later.
    if (std::this_thread::get_id() == mMainThread) mNow = Time::Now();
    const std::lock_guard lock(mQueueMutex);
    if (time > kShortestDelay)
        _delayed.push_back({mNow + time, std::move(action)});
    else
        _actions.push_back(std::move(action));
}

void ThreadMgr::RunAsync(Action a) {
    // The lock ends with the loop body, so it is not held during the sleep.
    for (;; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
        const std::lock_guard lock(mJobsMutex);
        // Erasing a job joins its thread, which is quick because the flag is set as its last step.
        std::erase_if(mJobs, [](const Job& job) { return job.hasEnded->load(); });
        const auto numThreads = std::ssize(mJobs);
        if (numThreads >= maxThreads) continue;

        auto hasEnded = std::make_shared<std::atomic<bool>>();
        mJobs.push_back({hasEnded, std::jthread([hasEnded, work = std::move(a)] {
                             try {
                                 work();
                             } catch (const std::exception&) {
                                 // A job reports its own failures.
                             }
                             *hasEnded = true;
                         })});
        return;
    }
}

void ThreadMgr::OnFrame() {
    mNow = Time::Now();
    std::vector<Action> due;
    {
        const std::lock_guard lock(mQueueMutex);
        // What an action queues goes into the emptied list and waits for the next frame.
        due.swap(_actions);
        const auto isDue = [this](const DelayedQueueItem& item) { return item.time <= mNow; };
        for (DelayedQueueItem& item : _delayed)
            if (isDue(item)) due.push_back(std::move(item.action));
        std::erase_if(_delayed, isDue);
    }
    for (const Action& action : due) Guarded("Work queued for the main thread", action);
}

void ThreadMgr::OnDispose() {
    // Declared before the lock and so destroyed after it; the destructors of the threads then wait
    // for the jobs to end.
    std::vector<Job> running;  // joined outside the lock, since a job may start another
    const std::lock_guard lock(mJobsMutex);
    running.swap(mJobs);
}

}  // namespace ZebPack
