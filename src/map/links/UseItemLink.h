#pragma once

#include "core/values/ItemIndex.h"
#include "map/links/LinkBase.h"

/// The parts of a "useitem" link.
struct REFLECTED UseItemLinkInfo {
    LinkCampType campType = LinkCampType::emNone;
    std::string varMap;
    int32_t posX = 0;
    int32_t posY = 0;
    ItemIndex mItemIndex;
};

/// "[useitem=desc,camp type,map,x,y,item particular]": walks there, and then finds that task item in the bag.
class UseItemLink final : public LinkBase {
public:
    static constexpr int32_t kTaskItemGenre = 20, kTaskItemDetail = 1, kTaskItemLevel = 1;

    static UseItemLinkInfo ParseLink(std::string_view info);

    using LinkBase::OnClickLink;
    bool OnClickLink(const LinkInfo& link) override;
    bool OnClickLink(const LinkInfo& link, int32_t campId) override;

private:
    static bool Walk(const UseItemLinkInfo& info, int32_t mapId);
    static void FindInBag(const ItemIndex& item);
};
