/*
 * Runs work on up to three threads and hands its completion back to the main thread. `Run` splits
 * each request in two: the task goes into `waiting`, guarded by `lock`, and its future and
 * `finish` go into `jobs`, which needs no lock because only the main thread touches it. `Deliver`
 * later matches them up through the future.
 */
#include "engine/platform/Workers.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Log.h"

namespace {

constexpr size_t kThreadCount = 3;

struct Job {
    std::future<void> result;
    std::function<void()> finish;

    // A wait of zero seconds only asks, and never blocks.
    bool HasEnded() const { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
};

struct Pool {
    std::vector<Job> jobs;  // main thread only

    std::mutex lock;
    std::condition_variable_any hasWork;
    std::deque<std::packaged_task<void()>> waiting;
    std::vector<std::jthread> threads;  // last, so that they are joined first

    void Serve(const std::stop_token& stop) {
        for (;;) {
            std::unique_lock guard(lock);
            // A stop request also ends the wait, even with tasks still queued; those are then
            // never run.
            hasWork.wait(guard, stop, [this] { return !waiting.empty(); });
            if (stop.stop_requested()) return;
            std::packaged_task<void()> work = std::move(waiting.front());
            waiting.pop_front();
            // Released before the work starts, or the workers would run one at a time.
            guard.unlock();
            // An exception does not escape here: the packaged task stores it, and `get` in
            // `Deliver` rethrows it on the main thread.
            work();
        }
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void Workers::Run(std::function<void()> work, std::function<void()> finish) {
    Pool& pool = ThePool();
    std::packaged_task<void()> task(std::move(work));
    pool.jobs.push_back({task.get_future(), std::move(finish)});
    {
        const std::lock_guard guard(pool.lock);
        pool.waiting.push_back(std::move(task));
    }
    // Each of the first three calls starts one thread, so a program that never calls this has
    // none.
    if (pool.threads.size() < kThreadCount) {
        pool.threads.emplace_back([&pool](const std::stop_token& stop) {
            // Named, so that a profile tells them from the libraries' threads.
            pthread_setname_np(pthread_self(), "workers");
            pool.Serve(stop);
        });
    }
    pool.hasWork.notify_one();
}

void Workers::Deliver() {
    std::vector<Job> ended;
    // Empties `jobs` first and puts back those still running, in their old order. A `finish` may
    // call `Run`, since the loop below walks a separate list.
    for (Job& job : std::exchange(ThePool().jobs, {}))
        (job.HasEnded() ? ended : ThePool().jobs).push_back(std::move(job));
    for (Job& job : ended) {
        Guarded("background work", [&] { job.result.get(); });
        Guarded("the end of background work", job.finish);
    }
}

void Workers::WaitUntilIdle() {
    for (const Job& job : ThePool().jobs) job.result.wait();
}

void Workers::Stop() {
    Pool& pool = ThePool();
    // Destroying each `jthread` requests its stop and joins it, so a task already begun is waited
    // for. Only after that can the queue be cleared without the lock.
    pool.threads.clear();
    pool.waiting.clear();
    pool.jobs.clear();
}
