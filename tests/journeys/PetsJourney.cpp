#include <nlohmann/json.hpp>

#include "activities/pets/PetItem.h"
#include "activities/pets/PlayerPets.h"
#include "activities/pets/windows/UISelfPet.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Pets.h"
#include "sandbox/features/Population.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using sandbox::SampleItems::kPetContract;
using sandbox::SampleItems::kPetFood;

/// What the piglet gives its master at level 1: 10 defence of its own and 5 of its name group's.
constexpr int32_t kPigletDefence = 15;
constexpr int32_t kBagColumns = 5;

class PetsJourneyTest : public PlayTest {
protected:
    static PlayerPets& Pets() { return *Player::me()->mPets; }
    static Ref<PetItem> Piglet() { return Pets().GetPetItemData(sandbox::kFirstPetId); }

    int64_t Requests(std::string_view name) const {
        return std::ranges::count_if(servers.game.ScriptCalls("PetCmd"),
                                     [&](const nlohmann::json& call) { return call.at(0) == name; });
    }

    Ref<Npc> PetEntity() { return NpcManager::Instance().GetNpc(sandbox::SummonedPetEntity(session())); }

    /// By its tip in the bag, as a player does.
    void UseContract() {
        const Ref<Item> contract = ItemManager::Instance().GetItemByIndex(kPetContract, ITEM_ROOM::MAINBAG);
        const ItemPos place = PlayerItem::GetItemPos(contract->id);
        Tap("背包");
        AwaitShown("UIBag/Space");
        Tap(Format("Cell{0}", place.y * kBagColumns + place.x));
        Tap("使用");
        Await("the contract used", [] { return ItemManager::Instance().GetItemNumInBag(kPetContract) == 0; });
        Tap("UIBag/Frame/Close");
    }
};

JOURNEY(PetsJourneyTest, Pets) {
    EnterWorld("小芸");
    sandbox::GiveItem(session(), kPetContract);
    sandbox::GiveItem(session(), kPetFood, 3);
    AwaitEntryEnd();
    Await("the contract", [] { return ItemManager::Instance().GetItemNumInBag(kPetContract) == 1; });
    const int32_t defence = own()->defend;

    // The contract gives the piglet, and with it its master's defence; a second record of it counts once.
    UseContract();
    Await("the piglet", [] { return static_cast<bool>(Piglet()); });
    EXPECT_EQ(Piglet()->petName, "小野豬");
    EXPECT_EQ(own()->defend, defence + kPigletDefence);
    sandbox::SendPet(session(), sandbox::kFirstPetId);
    RunSeconds(0.5);
    EXPECT_EQ(own()->defend, defence + kPigletDefence);
    EXPECT_EQ(ItemManager::Instance().GetItemNumInBag(kPetContract), 0);

    // The window asks for the queue; the second slot is refused to a pet of level 1, with the table's text, and the
    // queue is asked for again.
    TapFunction("Pet");
    AwaitShown("UIPet/Detail");
    Await("the queue", [&] { return Requests("GetBattleQueue") >= 1; });
    const int64_t asked = Requests("GetBattleQueue");
    Tap("UIPet/Detail/Queue/Slot2");
    AwaitTip("寵物等級不足，不能出戰");
    Await("the queue asked again", [&] { return Requests("GetBattleQueue") == asked + 1; });
    EXPECT_THAT(Pets().GetListBattleQueue(), testing::ElementsAre(-1, -1, -1));

    Tap("UIPet/Detail/Enlist");
    Await("the piglet in the queue", [] { return Pets().GetListBattleQueue()[0] == sandbox::kFirstPetId; });
    Tap("UIPet/Detail/Feed");
    Await("the fed piglet", [] { return Piglet()->exp == 60; });
    EXPECT_EQ(TextOf("UIPet/Detail/Exp/Text"), "60 / 100");
    TypeInto("UIPet/Detail/NewName", "阿寶");
    Tap("UIPet/Detail/Rename");
    Await("the new name", [&] { return Piglet()->petName == "阿寶" && TextOf("UIPet/Detail/Name") == "阿寶"; });
    EXPECT_EQ(own()->defend, defence + kPigletDefence) << "a fetched pet keeps what it gives";

    // Summoned, it comes into the world beside its master, and the HUD shows its life.
    Tap("UIPet/Detail/Summon");
    Await("the pet in the world", [&] { return PetEntity() && PetEntity()->actor; });
    EXPECT_TRUE(Piglet()->summoned);
    EXPECT_EQ(PetEntity()->kind, NpcKind::Pet);
    EXPECT_TRUE(PetEntity()->IsMePets());
    RunSeconds(3);
    TakePicture("pet-window");
    Tap("UIPet/Frame/Close");
    Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIPet"); });
    AwaitShown("PetLife");

    // It follows its master as he walks off.
    const auto flat = [](Vector3 point) { return Vector2(point.x, point.z); };
    const Vector3 from = own()->GetPosition();
    const Vector3 start = PetEntity()->GetPosition();
    PushStick({1, 0.5f}, 1.5);
    EXPECT_GT(glm::distance(flat(own()->GetPosition()), flat(from)), 4) << "the master walked off";
    Await("the pet beside its master", [&] {
        return PetEntity()->doing == NPC_DOING::do_stand &&
               glm::distance(flat(PetEntity()->GetPosition()), flat(own()->GetPosition())) < 4;
    });
    EXPECT_GT(glm::distance(PetEntity()->GetPosition(), start), 2) << "it walked after him";

    // It strikes what its master strikes, and the boar strikes back.
    const Vector3 ahead = own()->GetPosition() + own()->GetDirection() * kForward * 1.5f;
    const uint32_t boar =
        world()
            .AddEntity(sandbox::MakeEntity(sandbox::Breed::Boar, session().role->mapId, {ahead.x, ahead.z}))
            .sync.id();
    Await("the boar as the target", [&] { return own()->ai->targetId == boar; });
    const int64_t fullLife = world().FindEntity(boar)->sync.current_life_max();
    // The boar's wounds could be the master's own, so only the pet's strike counts.
    const auto petStrikes = [&] {
        return PetEntity()->doing == NPC_DOING::do_skill || PetEntity()->doing == NPC_DOING::do_attack;
    };
    bool struck = false;
    for (int32_t bout = 0; bout < 8 && !struck; ++bout) {
        Hold("Slot1", 0.4);
        for (int32_t step = 0; step < 15 && !struck; ++step) {
            RunSeconds(0.1);
            struck = petStrikes();
        }
    }
    EXPECT_TRUE(struck) << "the pet fought its master's target";
    if (const sandbox::Entity* struckBoar = world().FindEntity(boar))
        EXPECT_LT(struckBoar->sync.current_life(), fullLife);

    // Its bar follows the life that the server reports.
    sandbox::Entity& pet = *world().FindEntity(sandbox::SummonedPetEntity(session()));
    sandbox::Hurt(servers.game, pet, boar, pet.sync.current_life() - pet.sync.current_life_max() / 4);
    const Ref<WidgetSprite> bar = Get<UISelfPet>("PetLife")->PetBloodSpr;
    Await("the quarter-filled bar", [&] { return std::abs(bar->FillAmount() - 0.25f) < 0.01f; });
    TakePicture("pet-in-world");

    // After the next login the pet gives its master the same again.
    if (world().FindEntity(boar)) world().RemoveEntity(boar);
    LogOut();
    EnterWorld("小芸");
    Await("the piglet again", [] { return static_cast<bool>(Piglet()); });
    EXPECT_EQ(own()->defend, defence + kPigletDefence);

    // Released, it takes back exactly what it gave.
    TapFunction("Pet");
    AwaitShown("UIPet/Detail/Release");
    Tap("UIPet/Detail/Release");
    Await("the released pet", [] { return !Piglet(); });
    EXPECT_EQ(own()->defend, defence);
    Await("the pet gone from the world", [&] { return !PetEntity(); });
    AwaitShown("UIPet/Hint");
}

}  // namespace
