#pragma once

#include <string_view>

#include "base/Log.h"
#include "core/Singleton.h"

class Transform;

/// Leads a new player through the windows.
class NewbieGuideManager final : public Singleton<NewbieGuideManager> {
public:
    /// A window's class name, then the path of a node beneath it; none while the window is not open.
    Ref<Transform> FindObjByPath(std::string_view path) const;

    bool IsPauseAuto = false;
};
