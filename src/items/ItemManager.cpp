#include "items/ItemManager.h"

#include <algorithm>
#include <array>

#include "base/Numbers.h"

KE_EQUIP_POSITION ItemManager::GetEquipPos(ITEM_EQUIP_DETAILTYPE type) {
    using enum KE_EQUIP_POSITION;
    static constexpr std::array kByDetailType{NUM,  WEAPON, RANGEWEAPON, BODY,   RING,    NECKLACE, AMULET,
                                              FOOT, BELT,   HEAD,        CUFF,   PENDANT, HORSE,    MASK,
                                              BOOK, ZHEN,   SIGNET,      MANTLE, CHOP,    TOKEN};
    const auto index = static_cast<size_t>(type);
    return index < kByDetailType.size() ? kByDetailType[index] : NUM;
}

PropQuality ItemManager::GetPropQuality(std::string_view nameColor) {
    static constexpr std::array kNames{"",     "green", "blue", "purple", "orange", "orange2", "orange3",
                                       "red1", "red2",  "red3", "gold1",  "gold2",  "gold3"};
    const auto found = std::ranges::find(kNames, nameColor);
    return found == kNames.end() ? PropQuality::Normal : static_cast<PropQuality>(found - kNames.begin());
}

RoundBoxQuality ItemManager::GetRoundBoxQuality(std::string_view nameColor) {
    const PropQuality quality = GetPropQuality(nameColor);
    return quality <= PropQuality::Orange ? static_cast<RoundBoxQuality>(quality) : RoundBoxQuality::Normal;
}
