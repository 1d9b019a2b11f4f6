#pragma once

#include "map/links/LinkBase.h"

/// The parts of an "npcposex" link.
struct REFLECTED NpcPosExInfo {
    std::string desc;
    std::string varMap;
    LinkCampType campType = LinkCampType::emNone;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t npcTemplateId = 0;
    int32_t serverId = 0;
};

/// "[npcposex=desc,camp type,map,x,y,NPC template(,server)]": walks to a given place and talks to the NPC there.
class NpcPosExLink final : public LinkBase {
public:
    static NpcPosExInfo ParseLink(std::string_view info);

    using LinkBase::OnClickLink;
    bool OnClickLink(const LinkInfo& link) override;
    bool OnClickLink(const LinkInfo& link, int32_t campId) override;

private:
    static bool Walk(const NpcPosExInfo& info, int32_t mapId);
};
