#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "proto/ItemEnums.h"

struct WardrobeData final : Object {
    std::string szResMale;
    std::string szResFemale;
    bool UnShow = false;
};

/// The wardrobe's catalogue.
class WardrobeSetting final : public Singleton<WardrobeSetting> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("WardrobeSetting::OnLoadConfig"); }

    int32_t GetIdByResName(std::string_view) {
        Unbuilt("WardrobeSetting::GetIdByResName");
        return -1;
    }
    Ref<WardrobeData> GetData(KE_WardrobeType, int32_t) {
        Unbuilt("WardrobeSetting::GetData");
        return nullptr;
    }
    std::string GetResName(KE_WardrobeType, uint32_t /*id*/, int32_t /*sex*/) {
        Unbuilt("WardrobeSetting::GetResName");
        return "";
    }
};
