/*
 * Works out how items are shown and who may wear them. A colour goes from a quality to a key, and
 * from the key to a code of the light or the dark set; both steps are cached in function statics
 * that the colour methods share. The star methods rest on `GetStarInfo`, which splits an
 * enhancement level into a star level and a count. Requirement texts come from Lua, while
 * `IsMatchReq` tests the requirements here.
 */
#include "items/ItemManager.h"

#include <algorithm>
#include <array>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/reflect/Enums.h"
#include "core/GameUtils.h"
#include "engine/scene/SceneObject.h"
#include "items/tables/ItemTemplates.h"
#include "lua/LuaScriptMgr.h"
#include "ui/ColorManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr std::string_view kEmptyStar = "icon_star0";

/// The stars of an enhancement level. Unlike `GetStarInfo`, it counts level 0 to the first star level.
struct StarRow {
    int32_t level = 0;
    int32_t count = 0;

    explicit StarRow(int32_t enhance) {
        ItemManager::GetStarInfo(enhance, level, count);
        // At 0, `GetStarInfo` gives level 0 with no stars. Raised to 1, the row has a sprite of
        // its own, and `SetStar` measures the limit against the first row.
        if (enhance <= 0) ++level;
    }
    std::string Sprite() const { return Format("icon_star{0}", level); }
};

/// Lists colour a name for each of their rows: the colour's key is worked out once for each quality.
const std::string& QualityColorKey(PropQuality pq) {
    // The named qualities all fit the array; any other value that a table may hold goes to the dictionary.
    static std::array<std::string, Underlying(PropQuality::Null) + 1> qualities;
    static Dictionary<PropQuality, std::string> others;
    // As an unsigned number a negative value becomes a huge one, so one comparison keeps both ends
    // out of the array.
    const auto value = static_cast<uint32_t>(pq);
    std::string& key = value < qualities.size() ? qualities[value] : others.GetOrAdd(pq);
    if (key.empty()) key = pq == PropQuality::Normal ? "white" : Text::ToLower(EnumName(pq));
    return key;
}

int32_t ColorSet(bool useLightColor) { return useLightColor ? ColorManager::kLightSet : ColorManager::kDarkSet; }

/// A quality's colour code in one set, asked for once: the colour table lasts as long as the process and only ever
/// adds colours, so that a code it has given stays right. A colour that it does not hold yet is asked for again.
std::string_view QualityColorCode(PropQuality pq, bool useLightColor) {
    using Codes = std::array<std::string, 2>;
    static std::array<Codes, Underlying(PropQuality::Null) + 1> qualities;
    static Dictionary<PropQuality, Codes> others;
    const auto value = static_cast<uint32_t>(pq);
    std::string& code = (value < qualities.size() ? qualities[value] : others.GetOrAdd(pq))[useLightColor ? 0 : 1];
    if (code.empty()) {
        std::string found = ColorManager::Instance().GetColorStr(QualityColorKey(pq), ColorSet(useLightColor));
        // Returns the constant, since a view of `found` would dangle after the return. The entry
        // stays empty, which marks it as still to be asked for.
        if (found == ColorManager::kUnknownCode) return ColorManager::kUnknownCode;
        code = std::move(found);
    }
    return code;
}

}  // namespace

KE_EQUIP_POSITION ItemManager::GetEquipPos(ITEM_EQUIP_DETAILTYPE type) {
    using enum KE_EQUIP_POSITION;
    // Indexed by the detail type's number, so the order must follow that enum: 3 gives BODY, while
    // 0 and anything from 20 up give NUM.
    static constexpr std::array kByDetailType{NUM,  WEAPON, RANGEWEAPON, BODY,   RING,    NECKLACE, AMULET,
                                              FOOT, BELT,   HEAD,        CUFF,   PENDANT, HORSE,    MASK,
                                              BOOK, ZHEN,   SIGNET,      MANTLE, CHOP,    TOKEN};
    const auto index = static_cast<size_t>(type);
    return index < kByDetailType.size() ? kByDetailType[index] : NUM;
}

PropQuality ItemManager::GetPropQuality(std::string_view nameColor) {
    // A name's index is its quality's number: `purple` gives 3, and a name put in the middle would
    // shift all after it. The match is exact, and an unknown name counts as Normal.
    static constexpr std::array kNames{"",     "green", "blue", "purple", "orange", "orange2", "orange3",
                                       "red1", "red2",  "red3", "gold1",  "gold2",  "gold3"};
    const auto found = std::ranges::find(kNames, nameColor);
    return found == kNames.end() ? PropQuality::Normal : static_cast<PropQuality>(found - kNames.begin());
}

RoundBoxQuality ItemManager::GetRoundBoxQuality(std::string_view nameColor) {
    const PropQuality quality = GetPropQuality(nameColor);
    // The cast keeps the number, so both enums must agree up to Orange; a higher quality falls
    // back to Normal.
    return quality <= PropQuality::Orange ? static_cast<RoundBoxQuality>(quality) : RoundBoxQuality::Normal;
}

std::string ItemManager::GetColorStr(PropQuality pq, bool useLightColor) {
    return std::string(QualityColorCode(pq, useLightColor));
}

std::string ItemManager::GetColorStr(std::string_view content, PropQuality pq, bool useLightColor) {
    return ColorManager::ColorText(QualityColorCode(pq, useLightColor), content);
}

Color ItemManager::GetQltColorRGB(PropQuality pq) {
    if (pq == PropQuality::black) return {0.5f, 0.5f, 0.5f, 1};
    return GameUtils::HexToColor(GetColorStr(pq, false).substr(1));
}

std::string ItemManager::GetEquipReqDes(Requirements req, const Ref<Npc>& npc) {
    return LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("UIHelper.GetEquipReqDes")->Call<std::string>(req, npc);
}

std::string ItemManager::GetEquipReqTips(Requirements req, const Ref<Npc>& npc) {
    return LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("UIHelper.GetEquipReqTips")->Call<std::string>(req, npc);
}

bool ItemManager::IsMatchReq(Requirements req, const Ref<Npc>& npc) {
    const Ref<Npc> wearer = npc ? npc : Player::me()->npc;
    // Passes unless some row fails, so row types other than faction and level never turn anyone
    // away. A level row of 40 refuses 39 and accepts 40. Without an entity to test, the answer is
    // false even for an empty list.
    return wearer && !req.Any([&](const BPT_EQUIP_REQATTR& row) {
        using enum KE_ITEM_REQUIREMENT;
        return (row.eType == emEQUIP_REQ_FACTION && std::cmp_not_equal(wearer->factionId, row.nValue)) ||
               (row.eType == emEQUIP_REQ_LEVEL && std::cmp_less(wearer->level, row.nValue));
    });
}

// Keeps a full row on its own level. If StarCount were 5, 7 would give level 2 with 2 stars, and
// 10 level 2 with 5, where the plain remainder would leave none.
void ItemManager::GetStarInfo(int32_t enhance, int32_t& starLvl, int32_t& starNum) {
    starLvl = enhance / StarCount;
    starNum = enhance % StarCount;
    if (enhance <= 0) return;
    if (starNum != 0)
        ++starLvl;
    else
        starNum = StarCount;
}

void ItemManager::SetStar(Stars stars, int32_t enhance, int32_t limit) {
    const StarRow reached(enhance);
    // Only the row in which the limit lies is cut short. If StarCount were 5, level 11 with limit
    // 13 is in row 3, and 15 >= 13 leaves 3 stars: one lit, two empty, the rest hidden. At level 7
    // the row ends at 10, below 13, so all show.
    const int32_t reachable = StarCount * reached.level >= limit ? StarRow(limit).count : stars.Count();
    for (int32_t index = 0; index < stars.Count(); ++index) {
        const bool isLit = index < reached.count;
        stars[index]->SetSpriteName(isLit ? reached.Sprite() : std::string(kEmptyStar));
        stars[index]->Owner()->SetActive(isLit || index < reachable);
    }
}

void ItemManager::SetStarEx(Stars stars, int32_t enhance, int32_t) {
    const StarRow reached(enhance);
    stars.First()->SetSpriteName(reached.Sprite());
    stars.First()
        ->Owner()
        ->GetComponentInChildren<WidgetLabel>(Hidden::Include)
        ->SetText(Format("x{0}", reached.count));
}

// Does not touch visibility, so a star that `SetStar` has hidden stays hidden.
void ItemManager::ResetStar(Stars stars) {
    for (const Ref<WidgetSprite>& star : stars) {
        star->SetSpriteName(std::string(kEmptyStar));
        star->FitToContent();
    }
}
