#pragma once

#include <string>

#include "assets/library/GlobalFun.h"
#include "assets/library/Singletons.h"
#include "base/Queue.h"

class WebRequest;

namespace ZebPack {

/// Downloads files one after another. It and its callbacks run on the main thread.
class DownLoadMgr final : public Singleton<DownLoadMgr> {
public:
    struct Task;
    /// Told the bytes received so far.
    using ProgressFun = Callback<const Task&, int64_t>;
    /// Told whether the file was written. A failure leaves any earlier file as it was, and does not stop the queue.
    using CompleteFun = Callback<bool, const Task&>;

    struct Task {
        std::string _url;
        std::string _localPath;
        ProgressFun _progressFun;
        CompleteFun _completeFun;
        GlobalFun::LoadLimits _limits;
    };

    void AddTask(std::string url, std::string localPath, ProgressFun progressFun, CompleteFun completeFun,
                 GlobalFun::LoadLimits limits = {});
    /// No callback follows. It may be called from one.
    void StopAllTask();

private:
    void popUpDownLoad();
    void DownLoad(const Task& task);
    void DownloadFileCompleted(const Task& task);

    Queue<Task> m_taskSet;
    Ref<WebRequest> m_webClient;  // the running download
};

}  // namespace ZebPack
