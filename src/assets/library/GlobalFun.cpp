#include "assets/library/GlobalFun.h"

#include "assets/CacheTicks.h"
#include "assets/GlobalPath.h"
#include "base/Log.h"
#include "engine/web/WebRequest.h"

Routine ZebPack::GlobalFun::LoadFile(std::string versionType, std::string path, Callback<Ref<WebRequest>> complete,
                                     LoadLimits limits) {
    bool isWebRequest = false;
    std::string url = GlobalPath::GetBundleFullLoadPath(versionType, path, isWebRequest);
    if (url.starts_with("http") || url.starts_with("ftp") || url.starts_with("www"))
        url += Format("?tm={0}", CacheTicks());
    Log::Info(url);
    const Ref<WebRequest> request = WebRequest::Get(url);
    if (limits.seconds > 0) request->SetTimeOut(limits.seconds);
    if (limits.requiresSecureAddresses) request->RequireSecureAddresses();
    request->Send();
    co_await request->End();
    complete(request);
}
