#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "assets/library/Singletons.h"

namespace ZebPack {

/// Hands work from any thread to the main thread's next frame, and runs jobs beside it. Take `Instance()` on the main
/// thread; no action may share a `Ref` between threads.
class NOT_REFLECTED ThreadMgr final : public ComponentSingleton<ThreadMgr> {
public:
    using Action = std::function<void()>;

    static constexpr int32_t maxThreads = 8;

    /// A delay of 0.01 s or less is none. An error ends only its own action.
    void QueueOnMainThread(Action action, float time = 0);
    /// Waits while `maxThreads` jobs run. An error of the job is dropped.
    void RunAsync(Action a);

private:
    struct DelayedQueueItem {
        float time;
        Action action;
    };

    struct Job {
        std::shared_ptr<std::atomic<bool>> hasEnded;
        std::jthread thread;
    };

    void Init() override;
    void OnFrame() override;
    void OnDispose() override;

    const std::thread::id mMainThread = std::this_thread::get_id();
    std::mutex mQueueMutex;
    std::vector<Action> _actions;
    std::vector<DelayedQueueItem> _delayed;
    std::atomic<float> mNow = 0;  // the engine's time, where other threads can read it

    std::mutex mJobsMutex;
    std::vector<Job> mJobs;
};

}  // namespace ZebPack
