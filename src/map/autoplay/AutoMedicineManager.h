#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// Drinks potions automatically.
class AutoMedicineManager final : public Manager<AutoMedicineManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("AutoMedicineManager::OnLoadConfig"); }
};
