#pragma once

#include "lua/LuaHelper.h"

/// Web requests of the scripts, which run on the client's root.
namespace REFLECTED LuaHelper {

/// To HTTP and HTTPS addresses only. The callback also hears of a failed one.
void HttpGet(const std::string& url, WebCallback callback = {}, bool sendByDomain = false);
void HttpPost(const std::string& url, std::string postData, std::string contentType, WebCallback callback = {},
              bool sendByDomain = false);

}  // namespace REFLECTED LuaHelper
