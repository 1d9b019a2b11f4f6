#include "core/Messenger.h"
#include "engine/scene/Instantiate.h"
#include "lua/LuaAgent.h"
#include "lua/LuaScriptMgr.h"
#include "support/game/AssetLayers.h"
#include "support/game/WireTest.h"

namespace {

using nlohmann::json;
using testing::ElementsAre;

class ScriptBridgeTest : public WithAssets<WireTest> {
protected:
    static int64_t Number(std::string_view path) { return LuaScriptMgr::GetLuaMemberInPath<int64_t>(path); }

    static Ref<LuaTable> ScriptOf(const Ref<LuaAgent>& agent) {
        return LuaScriptMgr::GetLuaMemberInPath<LuaTable>(agent->LuaTableName());
    }
};

}  // namespace

// The bridge between the compiled code and the scripts, beneath every window: what the scripts hear of the event bus,
// the server's calls and their own, and their components' life. No player's tap and no record stands for these: the
// compiled code raises the events that the scripts hear, a script calls the server in its own time, and an object is
// shown and hidden by whatever holds it, so the test does what those do.
TEST_F(ScriptBridgeTest, ScriptsRun) {
    const Ref<LuaScriptMgr> scripts = SceneObject::Create("LuaScriptMgr")->AddComponent<LuaScriptMgr>();
    ASSERT_TRUE(RunUntil([&] { return scripts->IsInitialized(); }));

    scripts->DoString(R"(StopHearing = Events.Listen("Gold", "Long_IntCallBack", function(amount) Gold = amount end))");
    Messenger<int64_t, int32_t>::Broadcast("Gold", 5000000000, 0);
    scripts->CallLuaFunction("StopHearing");
    Messenger<int64_t, int32_t>::Broadcast("Gold", 1, 0);
    EXPECT_EQ(Number("Gold"), 5000000000);

    EnterGame();
    servers.game.Newest().CallClient(json::array({"Echo", 4000000000, -2, 0.5, "旅人", true}));
    ASSERT_TRUE(RunUntil([&] { return !servers.game.ScriptCalls("ScriptCmd").empty(); }));
    EXPECT_EQ(servers.game.ScriptCalls("ScriptCmd").front(), json::array({"Echo", 4000000000, -2, 0.5, "旅人", true}));
    // "{", the command, then an unsigned 1, a signed -1 and the double 1.
    EXPECT_THAT(SentBy([&] { scripts->DoString("Host.RemoteProcedureCall.CallServerScript('X', 1, -1, 1.0)"); }),
                ElementsAre("A9 1B 00 7B 73 01 00 58 75 01 00 00 00 64 FF FF FF FF 6E 00 00 00 00 00 00 F0 3F 7D"));

    scripts->DoString(R"(
        Lamp = Class()
        function Lamp:OnCreate(parts) self.agent, self.lit = parts.agent, 0 end
        function Lamp:OnActivate() self.lit = self.lit + 1 end
        function Lamp:Fetch() Host.LuaHelper.LoadAsset(self.agent, "settings", "stringtable", Host.eAssetLoadQueue.Normal) end
        function Lamp:OnAssetLoaded(holder) self.loaded = Host.IsAlive(holder) end)");
    const Ref<SceneObject> model = SceneObject::CreatePrototype("Lamp");
    const Ref<LuaAgent> lamp = model->AddComponent<LuaAgent>();
    lamp->LuaClassName = "Lamp";
    const Ref<LuaAgent> first = Instantiate(lamp);
    const Ref<LuaAgent> second = Instantiate(lamp);
    second->Owner()->SetActive(false);
    second->Owner()->SetActive(true);
    ScriptOf(second)->CallMethod("Fetch");
    ASSERT_TRUE(RunUntil([&] { return ScriptOf(second)->Get<bool>("loaded"); }));
    EXPECT_EQ(ScriptOf(first)->Get<int32_t>("lit"), 1);
    EXPECT_EQ(ScriptOf(second)->Get<int32_t>("lit"), 2);
    EXPECT_FALSE(ScriptOf(first)->ContainsKey("loaded"));

    StopEngine();
    EXPECT_TRUE(LuaScriptMgr::IsLuaEnvDisposed());
    EXPECT_FALSE(first);
}
