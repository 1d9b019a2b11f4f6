#pragma once

#include "base/Ref.h"
#include "map/MapPos.h"
#include "map/links/LinkManager.h"

class UIBase;

/// One kind of link. Each click answers whether its action was started; the info parts are comma-separated and
/// a malformed info throws.
class LinkBase : public Object {
public:
    virtual bool OnClickLink(const LinkInfo& link) = 0;
    /// Chooses the map by a camp of the caller's.
    virtual bool OnClickLink(const LinkInfo& link, int32_t campId) = 0;
    /// For a window that should come back after a function it opens.
    virtual bool OnClickLink(const LinkInfo& link, const Ref<UIBase>& /*requestTrackUI*/) { return OnClickLink(link); }

protected:
    /// The comma-separated parts of the info; none when it is missing or empty.
    static List<std::string> Parts(const LinkInfo& link);
    static bool HasInfo(const LinkInfo& link) { return link.szInfo && !link.szInfo->empty(); }
    static LinkCampType CampOf(std::string_view part);
    /// Links give places in the server's units, as the task files do.
    static float World(int32_t serverUnits);
    /// A walking target of a kind that goes into another camp by carriage.
    static MapPosType TypeFor(LinkCampType campType);
};
