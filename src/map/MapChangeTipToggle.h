#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The tips that are shown on entering a map.
class MapChangeTipToggle final : public Singleton<MapChangeTipToggle> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("MapChangeTipToggle::OnLoadConfig"); }
};
