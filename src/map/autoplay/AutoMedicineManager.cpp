/*
 * Watches the player's life and asks the server to use the chosen potion when it falls to the set
 * percentage. LogicUpdate goes through the conditions at each tick, gets the potion from
 * UsablePotion, and notes the use in mRequest, which IsWaitingFor reads to hold back a second one.
 * It acts on the values in PlayerSettings; Store and Stored only keep the choice in the player's
 * task values. Nothing is drunk before OnLoginEnd or after OnLogout.
 */
#include "map/autoplay/AutoMedicineManager.h"

#include "core/managers/GameManagers.h"
#include "core/settings/PlayerSettings.h"
#include "data/TabFileEx.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemProtocol.h"
#include "items/PlayerItem.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

/// How long an unanswered use holds back the next.
constexpr uint32_t kAnswerTicks = 36;

// A maximum of zero or less is refused before the division. With 450 of 1000 life the result is
// 45, which is low for a setting of 50. Full life never counts as low, even with a setting of 100.
bool IsLifeLow(const Npc& me) {
    if (me.IsDead() || me.currentLifeMax <= 0) return false;
    const double percent = static_cast<double>(me.currentLife()) * 100 / static_cast<double>(me.currentLifeMax);
    return percent < 100 && percent <= PlayerSettings::Instance().medicineHpPercent;
}

}  // namespace

// The ID is the key under which GetData finds the potion; the other four numbers are what
// UsablePotion looks for in the bag.
void AutoMedicineManager::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn id = table.Column("ID"), genre = table.Column("Genre"), detailType = table.Column("DetailType"),
                    particular = table.Column("Particular"), level = table.Column("Level");
    for (const TabRow& row : table.Rows(2)) {
        AutoMedicineData& potion = *mAutoMedicineDatas.Set(row.Int(id), New<AutoMedicineData>());
        potion.nid = row.Int(id);
        potion.nGenre = row.Int(genre);
        potion.nDetailType = row.Int(detailType);
        potion.nParticular = row.Int(particular);
        potion.nLevel = row.Int(level);
    }
}

void AutoMedicineManager::Store(int32_t id, int32_t value) { Player::me()->SetTaskValue(TASKGROUP, id, value); }

int32_t AutoMedicineManager::Stored(int32_t id) { return Player::me()->GetTaskValue(TASKGROUP, id); }

void AutoMedicineManager::OnLogout() {
    mIsReady = false;
    // A use by this role must not hold back a potion of the next one.
    mRequest = {};
}

void AutoMedicineManager::LogicUpdate() {
    const Ref<Npc> me = Player::me()->npc;
    if (!mIsReady || !PlayerSettings::Instance().isAutoMedicine || !me || !IsLifeLow(*me)) return;
    const Ref<Item> potion = UsablePotion(*me);
    if (!potion || IsWaitingFor(*potion)) return;
    const ItemPos place = PlayerItem::GetItemPos(potion->id);
    // The request names a place, not an item, so the place must still hold this very potion.
    if (PlayerItem::GetItemByPos(place) != potion) return;
    // The count is noted as it is before the use; a different count later means that the server
    // has answered.
    mRequest = {potion->id, potion->count, GameManagers::gameFrameCount + kAnswerTicks};
    ItemProtocol::UseItem(place, me->id, 1);
}

Ref<Item> AutoMedicineManager::UsablePotion(const Npc& me) const {
    const Ref<AutoMedicineData> chosen = GetData(PlayerSettings::Instance().medicineId);
    // The result is empty for an unknown choice, no such potion in the main bag, too low a level,
    // a running cooldown, or a map that does not allow it.
    if (!chosen) return nullptr;
    const Ref<Item> potion = ItemManager::Instance().GetItemByIndex(
        {chosen->nGenre, chosen->nDetailType, chosen->nParticular, chosen->nLevel}, ITEM_ROOM::MAINBAG);
    const Ref<BASICPROP_OTHER> kind = potion ? potion->info->ToOther() : nullptr;
    if (!kind || std::cmp_less(me.level, kind->nReqLevel)) return nullptr;
    if (potion->timeOutType == 1 && potion->CurCDTime() > 0) return nullptr;
    const Ref<MapSettingInfo>& map = LevelManager::Instance().loadMapInfo;
    return map && MapManager::Instance().ItemCallUseAtMap(kind->szClass, map->mapType) ? potion : nullptr;
}

// After a use from a stack of 5 at tick 1000, further uses wait until the stack shows another
// count or tick 1036 comes.
bool AutoMedicineManager::IsWaitingFor(const Item& potion) const {
    return potion.id == mRequest.stackId && potion.count == mRequest.count &&
           GameManagers::gameFrameCount < mRequest.deadline;
}
