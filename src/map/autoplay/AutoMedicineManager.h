#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// Drinks potions automatically.
class AutoMedicineManager final : public Manager<AutoMedicineManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("AutoMedicineManager::OnLoadConfig"); }
    void SetAutoMedicine(int32_t) { Unbuilt("AutoMedicineManager::SetAutoMedicine"); }
    void SetMedicineId(int32_t) { Unbuilt("AutoMedicineManager::SetMedicineId"); }
    void SetMedicineHpPercent(int32_t) { Unbuilt("AutoMedicineManager::SetMedicineHpPercent"); }
    bool IsAutoMedicine() const {
        Unbuilt("AutoMedicineManager::IsAutoMedicine");
        return false;
    }
    int32_t GetMedicineId() const {
        Unbuilt("AutoMedicineManager::GetMedicineId");
        return 0;
    }
};
