/*
 * Collects work under a mutex and runs it on whichever thread calls RunPosted.
 */
#include "base/MainThread.h"

#include <mutex>
#include <vector>

#include "base/Immortal.h"
#include "base/Log.h"

namespace {

struct Mailbox {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
};

}  // namespace

void MainThread::Post(std::function<void()> work) {
    Mailbox& mailbox = Immortal<Mailbox>();
    const std::lock_guard lock(mailbox.mutex);
    mailbox.posted.push_back(std::move(work));
}

void MainThread::RunPosted() {
    std::vector<std::function<void()>> due;
    {
        Mailbox& mailbox = Immortal<Mailbox>();
        const std::lock_guard lock(mailbox.mutex);
        // Taking the whole list and unlocking before the loop lets work call Post without
        // deadlock; what it posts waits for the next RunPosted.
        due.swap(mailbox.posted);
    }
    for (const auto& work : due) Guarded("Work posted to the main thread", work);
}
