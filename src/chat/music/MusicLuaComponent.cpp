/*
 * Passes a music channel's operations to a script table and turns the addresses it answers with
 * into GET requests. The requests go back unsent, so that MusicMgr can set their size and time
 * limits first. Without the table the operations yield no request, no songs or an empty name.
 */
#include "chat/music/MusicLuaComponent.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/web/WebRequest.h"

namespace {

/// A download when `path` names where the answer goes.
Ref<WebRequest> GetFrom(const std::string& url, const std::string& path = "") {
    // An empty address is the script's way to say that it can make no request, so it is not logged
    // as an error.
    if (url.empty()) return nullptr;
    if (!WebRequest::IsWebAddress(url)) {
        Log::Error("A script's music channel asked for {0}, which is not a web address", Text::Excerpt(url));
        return nullptr;
    }
    const Ref<WebRequest> request = path.empty() ? WebRequest::Get(url) : WebRequest::Download(url, path);
    request->RequireSecureAddresses();
    return request;
}

}  // namespace

Ref<MusicLuaComponent> MusicLuaComponent::Instance() {
    Ref<MusicLuaComponent>& instance = Immortal<Ref<MusicLuaComponent>, MusicLuaComponent>();
    if (!instance) instance = New<MusicLuaComponent>();
    return instance;
}

// The table is looked up once, here, so a change to `MusicLuaTableName` after the first `Instance`
// call has no effect on that instance.
MusicLuaComponent::MusicLuaComponent() : mLuaInstance(LuaScriptMgr::GetLuaMemberInPath<ILuaMusic>(MusicLuaTableName)) {}

Ref<WebRequest> MusicLuaComponent::GetSearchRequest(const std::string& searchContent, int32_t searchType,
                                                    int32_t searchCount, int32_t searchIndexOffset) {
    if (!mLuaInstance) return nullptr;
    return GetFrom(mLuaInstance->GetSearchRequest(searchContent, searchType, searchCount, searchIndexOffset));
}

List<MusicInfo> MusicLuaComponent::ParseSearchResult(ByteView resultData) {
    if (!mLuaInstance) return {};
    // GetFrom sets no parser on its requests, so MusicMgr calls this once a search has been
    // answered.
    return mLuaInstance->ParseSearchResult(std::string(AsText(resultData)));
}

Ref<WebRequest> MusicLuaComponent::GetDownloadRequest(const MusicInfo& music) {
    if (!mLuaInstance) return nullptr;
    return GetFrom(mLuaInstance->GetDownloadRequest(music), music.DownloadPath());
}

std::string MusicLuaComponent::GetChannelName() { return mLuaInstance ? mLuaInstance->GetChannelName() : ""; }
