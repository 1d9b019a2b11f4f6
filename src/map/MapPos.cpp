/*
 * Fills a position in one call and formats it for reading. A SetValue call that omits the mask
 * stores 0, while Empty holds 1, so its result never equals Empty.
 */
#include "map/MapPos.h"

#include "base/Format.h"
#include "base/reflect/Enums.h"

MapPos MapPos::SetValue(int32_t mapId, float posX, float posY, int32_t serverId, MapPosType type, int32_t areaMask) {
    this->mapId = mapId;
    this->posX = posX;
    this->posY = posY;
    this->serverId = serverId;
    this->type = type;
    this->areaMask = areaMask;
    return *this;
}

std::string MapPos::ToString() const {
    return Format("serverId:{0} areaMask:{1} mapId:{2} posX:{3} posY:{4} MapPosType:{5}", serverId, areaMask, mapId,
                  posX, posY, EnumName(type));
}
