#pragma once

#include "map/MapPos.h"
#include "map/links/LinkBase.h"

/// The parts of an "npcpos" link.
struct REFLECTED NpcPosInfo {
    std::string desc;
    std::string varMap;
    LinkCampType campType = LinkCampType::emNone;
    int32_t npcTempId = 0;
    int32_t serverId = 0;
};

/// "[npcpos=desc,camp type,map,NPC template(,server)]": walks to the nearest NPC of that template on the map and talks
/// to it. An NPC that the map does not place is not walked to.
class NpcPosLink final : public LinkBase {
public:
    static NpcPosInfo ParseLink(std::string_view info);

    using LinkBase::OnClickLink;
    bool OnClickLink(const LinkInfo& link) override;
    bool OnClickLink(const LinkInfo& link, int32_t campId) override;

private:
    bool Walk(const NpcPosInfo& info, int32_t mapId, MapPos& target, MapPosType type);

    MapPos fromPos;
};
