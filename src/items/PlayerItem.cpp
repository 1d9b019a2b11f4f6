#include "items/PlayerItem.h"

#include "net/DovNetAgent.h"
#include "net/records/ItemRecords.h"

void PlayerItem::PickUpObjs(const List<int32_t>& ids) {
    if (ids.IsEmpty()) return;
    KITEM_PICKUP_SYNC request;
    request.objectIds = ids;
    DovNetAgent::Instance()->Send(request);
}
