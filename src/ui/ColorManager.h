#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The colour table.
class ColorManager final : public Singleton<ColorManager, ManagerBasic> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("ColorManager::OnLoadConfig"); }
};
