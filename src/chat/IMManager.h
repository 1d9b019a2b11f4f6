#pragma once

#include "base/Log.h"
#include "core/Singleton.h"

/// Instant messages and voice.
class IMManager final : public Singleton<IMManager> {
public:
    void IMLoginOut() { Unbuilt("IMManager::IMLoginOut"); }
};
