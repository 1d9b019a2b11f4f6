/*
 * Prepares requests for the scripts and runs each as a routine on GameClient, so that it does not
 * hang on the object that asked.
 */
#include "app/scripting/LuaHelperWeb.h"

#include "app/GameClient.h"
#include "engine/web/WebRequest.h"
#include "lua/LuaHelper.h"

// The last argument is accepted for the scripts' sake but has no effect, here as in HttpPost.
void LuaHelper::HttpGet(const std::string& url, WebCallback callback, bool) {
    const Ref<WebRequest> request = PrepareHttpGet(url);
    GameClient::Instance()->StartRoutine(HttpRequest(request, std::move(callback)));
}

void LuaHelper::HttpPost(const std::string& url, std::string postData, std::string contentType, WebCallback callback,
                         bool) {
    const Ref<WebRequest> request = PrepareHttpPost(url, std::move(postData), std::move(contentType));
    GameClient::Instance()->StartRoutine(HttpRequest(request, std::move(callback)));
}
