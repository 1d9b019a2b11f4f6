#include "base/Text.h"
#include "core/GameUtils.h"
#include "lua/LuaScriptMgr.h"
#include "map/autoplay/AutoHuBiaoManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "sandbox/features/Escort.h"
#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

class EscortJourney : public PlayTest {
protected:
    /// What the escort's scripts say and ask.
    static std::string Script(const std::string& call) {
        return Text::Join(LuaScriptMgr::Instance()->DoString("return Host.AutoHuBiaoManager.Instance():" + call), ",");
    }

    /// As the scripts do while the cart drives: tell where it is.
    void Follow() {
        const Vector3 at = NpcManager::Instance().GetNpc(escort.cartId)->GetPosition();
        Script(Format("SetBiaoCheMapPos({0}, {1}, {2}, {3})", escort.cartId, kVillage, static_cast<int32_t>(at.x),
                      static_cast<int32_t>(at.z)));
    }
    /// Whether to fight for the cart.
    static bool Guard() { return Script("IsProtectBiaoChe()") == "True"; }

    float DistanceToCart() const {
        return GameUtils::GetNpcDistance(own(), NpcManager::Instance().GetNpc(escort.cartId));
    }

    AutoHuBiaoManager& escorter = AutoHuBiaoManager::Instance();
    sandbox::Escort escort;
};

}  // namespace

JOURNEY(EscortJourney, Escort) {
    EnterWorld();
    AwaitShown("joystick");
    escort = sandbox::StartEscort(servers.game, kVillage, {{40, 44}, {40, 50}, {44, 55}}, {{46, 55}});
    Await("the cart", [&] { return NpcManager::Instance().GetNpc(escort.cartId) != nullptr; });
    Script("SetBiaoCheProtectDistance(10)");
    Script("StartHuBiao()");

    const Vector3 start = own()->GetPosition();
    Await(
        "the cart at the end of the road",
        [&] {
            RunSeconds(0.3);
            Follow();
            const Vector3 cart = NpcManager::Instance().GetNpc(escort.cartId)->GetPosition();
            return glm::distance(Vector2(cart.x, cart.z), Vector2(44, 55)) < 0.5f && DistanceToCart() < 3;
        },
        60);
    EXPECT_GT(glm::distance(start, own()->GetPosition()), 15);
    EXPECT_TRUE(Guard());
    EXPECT_TRUE(escorter.IsHuBiao());
    EXPECT_LE(DistanceToCart(), 10);
    ASSERT_TRUE(escorter.fightTargetNpc);
    EXPECT_EQ(escorter.fightTargetNpc->id, escort.bandits.front());
    RunSeconds(0.5);
    TakePicture("escort");
    EXPECT_EQ(Script("DoFight()"), "True");

    Script("StopHuBiao()");
    EXPECT_FALSE(escorter.IsHuBiao());
    EXPECT_EQ(escorter.bcPos.npcId, 0);

    // Half way through another escort, the player leaves.
    Script("StartHuBiao()");
    Follow();
    EXPECT_TRUE(Guard());
    LogOut();
    EXPECT_TRUE(escorter.doStopHuBiao);
    EXPECT_FALSE(escorter.isFightHuBiao);
    EXPECT_FALSE(escorter.fightTargetNpc);
    EXPECT_FALSE(escorter.IsHuBiao());
    EXPECT_EQ(escorter.bcPos.npcId, 0);
}
