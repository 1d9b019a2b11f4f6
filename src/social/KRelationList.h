#pragma once

#include <string>

#include "base/List.h"
#include "base/Log.h"
#include "core/Singleton.h"
#include "proto/SocialEnums.h"

namespace Relations {

struct KRelationInfo final : Object {
    std::string szRelation;  // the partner's name
};

struct RoleRelation final : Object {
    uint32_t nRole = 0;
    Ref<KRelationInfo> info;
};

/// The own player's relations, by type.
class KRelationList final : public Singleton<KRelationList> {
public:
    List<Ref<RoleRelation>> GetRelationByType(KEPLAYERRELATION_TYPE) const {
        Unbuilt("KRelationList::GetRelationByType");
        return {};
    }
};

}  // namespace Relations
