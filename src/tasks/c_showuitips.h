#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The tips that announce new systems.
class c_showuitips final : public Singleton<c_showuitips> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("c_showuitips::OnLoadConfig"); }
};
