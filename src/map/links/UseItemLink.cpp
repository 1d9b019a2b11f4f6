/*
 * Walks to the place where a task item is used and then looks the item up in the main bag. Both
 * clicks parse the info and settle the map, then share Walk, which hands FindInBag over as the
 * arrival callback.
 */
#include "map/links/UseItemLink.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemRoom.h"
#include "items/PlayerItem.h"
#include "map/autoplay/AutoPathManager.h"

UseItemLinkInfo UseItemLink::ParseLink(std::string_view info) {
    const List<std::string> parts = Text::Split(info, ',');
    // The description in part 0 is dropped, but its place still counts. Only the third number of
    // the item index comes from the link: a last part of 35 gives 20, 1, 35, 1.
    return {.campType = CampOf(parts[1]),
            .varMap = parts[2],
            .posX = Parse<int32_t>(parts[3]),
            .posY = Parse<int32_t>(parts[4]),
            .mItemIndex = {kTaskItemGenre, kTaskItemDetail, Parse<int32_t>(parts[5]), kTaskItemLevel}};
}

bool UseItemLink::OnClickLink(const LinkInfo& link) {
    if (!HasInfo(link)) return false;
    const UseItemLinkInfo info = ParseLink(*link.szInfo);
    return Walk(info, LinkManager::Instance().GetCampMapId(info.varMap, info.campType, link.szOrig));
}

bool UseItemLink::OnClickLink(const LinkInfo& link, int32_t campId) {
    if (!HasInfo(link)) return false;
    const UseItemLinkInfo info = ParseLink(*link.szInfo);
    return Walk(info, AutoPathManager::Instance().GetMapId(info.varMap, campId));
}

bool UseItemLink::Walk(const UseItemLinkInfo& info, int32_t mapId) {
    if (mapId < 1) return false;
    // The callback can run after this call has returned, so it captures its own copy of the index
    // instead of a reference to info.
    const ItemIndex item = info.mItemIndex;
    const auto onArrival =
        New<AutoPathCallBack>([item](int32_t) { FindInBag(item); }, 0, AutoPathCallBack::eAutoPathTargetType::pos);
    AutoPathManager::Instance().GotoPos(MapPos().SetValue(mapId, World(info.posX), World(info.posY)), onArrival, true);
    return true;
}

void UseItemLink::FindInBag(const ItemIndex& item) {
    // What to do with the item is the server's; the walk only brings the player to where it is used.
    const Ref<Item> found = ItemManager::Instance().GetItemByIndex(item, ITEM_ROOM::MAINBAG);
    // The bag may no longer hold the item by the time the player arrives.
    if (!found) return;
    const ItemPos pos = PlayerItem::GetItemPos(found->id);
    // Logs only if the cell at the item's recorded position really holds the same id.
    if (PlayerItem::GetRoom(ITEM_ROOM::MAINBAG)->GetCell(pos.x, pos.y) == found->id)
        Log::Info("The task item {0} lies in the bag at ({1}, {2})", item.ToString(), pos.x, pos.y);
}
