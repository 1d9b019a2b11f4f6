#pragma once

#include <string_view>

#include "base/Log.h"
#include "core/Singleton.h"

class Transform;

/// Leads a new player through the windows.
class NewbieGuideManager final : public Singleton<NewbieGuideManager> {
public:
    Ref<Transform> FindObjByPath(std::string_view /*path*/) {
        Unbuilt("NewbieGuideManager::FindObjByPath");
        return nullptr;
    }

    bool IsPauseAuto = false;
};
