#pragma once

#include "map/MapPos.h"
#include "map/links/LinkBase.h"

/// The parts of a "pos" link.
struct REFLECTED PosInfo {
    std::string desc;
    std::string varMap;
    LinkCampType campType = LinkCampType::emNone;
    int32_t posX = 0;
    int32_t posY = 0;
    bool autoFight = false;
    int32_t autoCollect = 0;
    int32_t serverId = 0;
};

/// "[pos=desc,camp type,map,x,y(,auto-fight,auto-collect,server)]": walks there, and may fight or gather on arrival.
class PosLink final : public LinkBase {
public:
    static PosInfo ParseLink(std::string_view info);

    using LinkBase::OnClickLink;
    bool OnClickLink(const LinkInfo& link) override;
    bool OnClickLink(const LinkInfo& link, int32_t campId) override;

private:
    /// Reused by every click of the first kind.
    MapPos fromPos;
};
