#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// What a missile shows and sounds like in one of its states.
struct MissileRes {
    std::string EffectAssetBundleName;
    std::string EffectName;
    int32_t AudioId = 0;
};

/// One row of the missile table.
struct MissileTemplate final : Object {
    std::array<MissileRes, 4> arrMissileRes;
};

/// The missiles in flight.
class MissileManager final : public Manager<MissileManager> {
public:
    void OnConfigLoad(std::string_view, ByteView) { Unbuilt("MissileManager::OnConfigLoad"); }
    Ref<MissileTemplate> GetMissileTemplate(int32_t) const {
        Unbuilt("MissileManager::GetMissileTemplate");
        return nullptr;
    }

    void RemoveAll() { Unbuilt("MissileManager::RemoveAll"); }
};
