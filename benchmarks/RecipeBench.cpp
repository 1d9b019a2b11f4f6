#include "Figure.h"
#include "activities/pets/PetItem.h"
#include "activities/pets/PetsSetting.h"
#include "activities/pets/PlayerPets.h"
#include "core/values/ItemDefine.h"
#include "items/crafting/RecipeManager.h"
#include "items/tables/ItemTemplates.h"
#include "sandbox/features/Bag.h"
#include "support/game/WorldStage.h"
#include "world/player/Player.h"

namespace {

using namespace sandbox::SampleItems;

/// The own player in the village with a bag that takes each sample recipe's red dot to another of its steps: too few
/// herbs for two potions, enough for pet food, a piglet's contract that goes on to the pet check and fails it, since
/// the piglet is there, iron armour to forge while iron armour is worn, and a ring above the player's level. So the
/// equipment page's scan finds nothing and goes through the whole bag.
class Crafter {
public:
    Crafter() {
        mWorld.AddOwnPlayer()->level = 1;
        Player::me()->mMakePoint = 100;
        Put(1, kHerb, 5, {ITEM_ROOM::MAINBAG, 0, 0});
        Put(2, kTusk, 20, {ITEM_ROOM::MAINBAG, 1, 0});
        Put(3, kPetFood, 5, {ITEM_ROOM::MAINBAG, 2, 0});
        Put(4, kPotion, 5, {ITEM_ROOM::MAINBAG, 3, 0});
        Put(5, kSword, 1, {ITEM_ROOM::MAINBAG, 4, 0});
        Put(6, kIronArmor, 1, {ITEM_ROOM::EQUIP, Underlying(KE_EQUIP_POSITION::BODY), 0});
        const Ref<PetItem> piglet = New<PetItem>();
        piglet->nId = 1;
        piglet->petSetData = PetsSetting::GetDicPetBaseDataById(1);
        Player::me()->mPets->SetDicAllPetData(piglet);
    }

    /// One bag change, as the server sends it, and then the red dots of every recipe and of both crafting pages.
    void ChangeAndScan() {
        Uncounted([&] { SetCount(kTusksId, mTusks = mTusks == 20 ? 19 : 20); });
        const RecipeManager& recipes = RecipeManager::Instance();
        std::string lit;
        for (const auto& [id, recipe] : recipes.mDicRecipes) lit += recipes.CanProduceRecipe(recipe) ? '1' : '0';
        lit += recipes.CanProduceRecipe(RecipeInfo::kEquipmentMaking) ? '1' : '0';
        lit += recipes.CanProduceRecipe(0) ? '1' : '0';
        if (lit != kLit) throw std::runtime_error("The bag is not as the figure needs it: " + lit);
    }

private:
    static constexpr uint32_t kTusksId = 2;
    /// Pet food of the five recipes; no equipment; something of any page.
    static constexpr std::string_view kLit = "0100001";

    void Put(uint32_t id, const ItemIndex& index, uint32_t count, const ItemPos& place) const {
        Kprotocol::KITEM_SYNC sync;
        Kprotocol::KVIEWITEMINFO& view = *sync.mutable_item_info();
        view.set_id(id);
        view.set_genre(index.nGenre);
        view.set_detail(index.nDetailType);
        view.set_particular(index.nParticular);
        view.set_level(index.nLevel);
        view.set_count(count);
        sync.mutable_ext_info()->set_room(Underlying(place.room));
        sync.mutable_ext_info()->set_x(place.x);
        sync.mutable_ext_info()->set_y(place.y);
        mWorld.Receive(S2CProto::s2c_syncitem, sync);
    }

    void SetCount(uint32_t id, uint32_t count) const {
        Kprotocol::KITEM_COUNT_SYNC sync;
        sync.set_id(id);
        sync.set_count(count);
        mWorld.Receive(S2CProto::s2c_itemcountsync, sync);
    }

    const WorldStage& mWorld = StandaloneWorld();
    uint32_t mTusks = 20;
};

/// What the red-dot scan over the bag allocates after one bag change: nothing, so that a window may ask it at every
/// change of the bag.
const Figure kRedPoints("items.redpoints", 0, [] {
    Crafter crafter;
    return Allocations([&] { crafter.ChangeAndScan(); });
});

}  // namespace
