/*
 * Runs queued downloads one at a time. A set m_webClient marks the queue as busy; adding a task
 * starts a download when it is idle, and the end of one download starts the next.
 */
#include "assets/update/DownLoadMgr.h"

#include "base/Log.h"
#include "engine/web/WebRequest.h"

namespace ZebPack {

void DownLoadMgr::AddTask(std::string url, std::string localPath, ProgressFun progressFun, CompleteFun completeFun,
                          GlobalFun::LoadLimits limits) {
    m_taskSet.Enqueue({std::move(url), std::move(localPath), std::move(progressFun), std::move(completeFun), limits});
    popUpDownLoad();
}

void DownLoadMgr::StopAllTask() {
    m_taskSet.Clear();
    const Ref<WebRequest> running = std::exchange(m_webClient, nullptr);
    if (!running) return;
    // Both handlers go before Abort, so that ending the request cannot call back into this queue
    // or the task.
    running->progressed = nullptr;
    running->completed = nullptr;
    running->Abort();
}

void DownLoadMgr::popUpDownLoad() {
    if (!m_webClient && !m_taskSet.IsEmpty()) DownLoad(m_taskSet.Dequeue());
}

void DownLoadMgr::DownLoad(const Task& task) {
    m_webClient = WebRequest::Download(task._url, task._localPath);
    if (task._limits.seconds > 0) m_webClient->SetTimeOut(task._limits.seconds);
    if (task._limits.requiresSecureAddresses) m_webClient->RequireSecureAddresses();
    // Copies the task, because the reference is to a temporary that is gone once popUpDownLoad
    // returns.
    m_webClient->progressed = [task](int64_t received) { task._progressFun(task, received); };
    m_webClient->completed = [this, task](const Ref<Operation>&) { DownloadFileCompleted(task); };
    m_webClient->Send();
}

void DownLoadMgr::DownloadFileCompleted(const Task& task) {
    // Cleared before the callback, so StopAllTask called from it finds nothing to abort, and
    // AddTask can start a download at once.
    const Ref<WebRequest> ended = std::exchange(m_webClient, nullptr);
    if (!ended->Succeeded())
        Log::Error("down load fail! url={0}, error={1})", task._url, ended->IsAborted() ? "null" : ended->Error());
    Guarded(task._url, [&] { task._completeFun(ended->Succeeded(), task); });
    popUpDownLoad();
}

}  // namespace ZebPack
