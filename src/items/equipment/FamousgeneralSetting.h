#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The equipment sets of the famous generals.
class FamousgeneralSetting final : public Singleton<FamousgeneralSetting> {
public:
    void LoadFamousgeneral(std::string_view, ByteView) { Unbuilt("FamousgeneralSetting::LoadFamousgeneral"); }
    void LoadFamousgeneralsuit(std::string_view, ByteView) { Unbuilt("FamousgeneralSetting::LoadFamousgeneralsuit"); }
    void LoadFamousgeneralmagic(std::string_view, ByteView) { Unbuilt("FamousgeneralSetting::LoadFamousgeneralmagic"); }
    void LoadFamousgeneralcost(std::string_view, ByteView) { Unbuilt("FamousgeneralSetting::LoadFamousgeneralcost"); }
};
