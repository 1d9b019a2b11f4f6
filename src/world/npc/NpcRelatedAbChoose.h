#pragma once

#include "actors/ActorDefine.h"
#include "base/Log.h"

class AvatarMesh;

/// Chooses between the high- and low-quality bundles of models and effects.
class NpcRelatedAbChoose {
public:
    static std::string GetPlayerEquipmentBundleName(ePlayerActorEquipPart, std::string_view prefix,
                                                    std::string_view resName, std::string_view postfix,
                                                    ePlayerActorEquipPartShowLevel) {
        return Format("{0}{1}{2}", prefix, resName, postfix);
    }

    static void BeautifulModelCount(const Ref<AvatarMesh>& /*mesh*/, int32_t /*part*/, bool /*use*/) {
        Unbuilt("NpcRelatedAbChoose::BeautifulModelCount");
    }
};
