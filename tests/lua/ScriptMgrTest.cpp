/*
 * Runs the Lua script manager on small scripts that the tests write or on the sample scripts, and
 * checks its start, its loader, its frame events, its cached globals and its link to the message
 * bus. A manager starts by running preload, which has to define the list tbLoadScript and the
 * function Init; the listed scripts follow over one or more frames. Tests then run Lua text
 * through Run, which gives the returned values as one string joined by commas. Failures show up in
 * the log, and log.Take() hands them over for comparison.
 */
#include "app/scripting/LuaMessenger.h"
#include "assets/AssetBundleManager.h"
#include "core/MessengerKeyDefine.h"
#include "core/values/ItemDefine.h"
#include "items/ItemEvents.h"
#include "support/game/ScriptTest.h"

using namespace MessengerKeyDefine;
using testing::ElementsAre;
using testing::HasSubstr;

using Scripts = ScriptTest;

// The global string order collects a mark from each script as it runs, so its final text is the
// load order. The list holds five entries, among them a name without a script and a repeated one.
TEST_F(Scripts, LoadInOrderOnceEachAndInSlices) {
    WriteScript("preload",
                "tbLoadScript = {'a', 'ui.Slow.lua', 'gone', 'a', 'b'} order = 'p' "
                "function Init(verbose) order = order .. tostring(verbose) end");
    // The require runs while the scripts are still loading, when it is allowed. The same call for
    // 'late' at the end of the test comes after the start and is refused.
    WriteScript("a", "order = order .. 'a' .. require('part')");
    WriteScript("part", "return '+'");
    WriteScript("ui/Slow", "order = order .. 's' Dawdle()");
    // The metatable answers any other key with an empty function, so the manager can call further
    // handlers of SystemEntry without an error. Only OnCreate leaves a mark.
    WriteScript("b",
                "order = order .. 'b' SystemEntry = setmetatable({OnCreate = function() order = order .. 'c' end},"
                "{__index = function() return function() end end})");
    scripts = SceneObject::Create("LuaScriptMgr")->AddComponent<LuaScriptMgr>();
    // Must be set before the frames run, because ui/Slow calls it. It moves the clock on by 31 ms
    // in the middle of a load, which ends the loading for this turn after two of five entries: 2 /
    // 5 = 0.4.
    SetGlobal("Dawdle", Callback<>([&] { clock->Advance(0.031); }));
    RunFrames();
    EXPECT_EQ(Run("return order"), "pa+s");
    EXPECT_FLOAT_EQ(scripts->FileLoadProgress(), 0.4f);
    EXPECT_FALSE(scripts->IsInitialized());
    RunFrames();
    // The second turn skips 'gone' and does not run 'a' again. Then come 'b', the 'c' of OnCreate
    // and last the argument of Init, so Init runs after the entry table has been created.
    EXPECT_EQ(Run("return order"), "pa+sbctrue");
    EXPECT_TRUE(scripts->IsInitialized());

    EXPECT_TRUE(scripts->DoFile("gone").IsEmpty());
    EXPECT_THAT(ErrorOf("require('late')"), HasSubstr("not found"));
    EXPECT_THAT(log.Take(), ElementsAre("not allowed load lua:late after lua is initialized"));
}

TEST_F(Scripts, AStartThatFailsSaysWhy) {
    // In order: a preload without the list, one without Init, one that fails while running, and
    // one that begins with the mark of a precompiled Lua chunk. The third message carries the
    // script name and line, "preload:1:".
    const std::pair<const char*, const char*> cases[] = {{"function Init() end", "no list tbLoadScript"},
                                                         {"tbLoadScript = {}", "no function Init"},
                                                         {"local x = nil + 1", "preload:1: attempt to perform"},
                                                         {"\x1BLua", "attempt to load a binary chunk"}};
    for (const auto& [preload, expected] : cases) {
        WriteScript("preload", preload);
        StartManager();
        EXPECT_FALSE(scripts->IsInitialized());
        EXPECT_THAT(scripts->StartError(), HasSubstr(expected));
        EXPECT_THAT(log.Take(), ElementsAre(HasSubstr(expected)));
        // The next round needs a manager of its own, since the start is tried with the preload
        // that was written before it.
        DestroyNow(scripts);
    }
}

TEST_F(Scripts, NamesBecomeAssetNamesAndAMissingBundleIsReported) {
    AssetBundleManager::IsSimulateEditorMode = false;
    StartManager();
    // Backslashes become slashes, a .lua ending goes whatever its case, and folder and .bytes are
    // added. A dot in a folder name does not count as an ending, but one in the last part does:
    // a.b.c gets no .bytes. A name that already starts with Assets/ stays as it is.
    const std::pair<const char*, const char*> cases[] = {{"preload", "Assets/BuildRes/lua/preload.bytes"},
                                                         {"ui\\UILogin.LUA", "Assets/BuildRes/lua/ui/UILogin.bytes"},
                                                         {"v1.2/x", "Assets/BuildRes/lua/v1.2/x.bytes"},
                                                         {"a.b.c", "Assets/BuildRes/lua/a.b.c"},
                                                         {"Assets/x.bytes", "Assets/x.bytes"}};
    for (const auto& [given, expected] : cases) {
        // Loader rewrites its argument in place, even when it then returns false, so it needs a
        // string of its own.
        std::string name = given;
        EXPECT_FALSE(scripts->Loader(name));
        EXPECT_EQ(name, expected);
        EXPECT_THAT(log.Take(), testing::Contains("Script AssetBundle null!"));
    }
    // With no bundle the start cannot finish; after 31 seconds the manager has given up and holds
    // a start error.
    RunSeconds(31);
    EXPECT_THAT(scripts->StartError(), HasSubstr("has not loaded"));
    log.Take();
}

TEST_F(Scripts, FramesAreThinnedUntilTheTablesHaveLoaded) {
    StartSampleScripts();
    Run(R"(frames, steps = 0, 0
           SystemEntry.On("OnFrame", function() frames = frames + 1 end)
           SystemEntry.On("OnFixedStep", function() steps = steps + 1 end))");
    // Before the tables have loaded, 180 frames bring 3 frame events and 10 fixed steps, that is
    // one in 60 and one in 18. After the broadcast each of the next 5 frames counts: 3 + 5 = 8 and
    // 10 + 5 = 15.
    RunFrames(180);
    EXPECT_EQ(Run("return frames, steps"), "3,10");
    Messenger<>::Broadcast(Key_ConfigLoadFinish);
    // Throws on a single frame. The count still reaches 8, so an error in one handler is logged
    // and does not end the event.
    Run("SystemEntry.On('OnFrame', function() if frames == 4 then error('once') end end)");
    RunFrames(5);
    EXPECT_EQ(Run("return frames, steps"), "8,15");
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("once")));
}

TEST_F(Scripts, GlobalsAreCachedByName) {
    StartSampleScripts();
    // A name that is not found is not remembered: the same call succeeds once Sum has been
    // defined.
    EXPECT_TRUE(scripts->CallLuaFunction("Sum").IsEmpty());
    Run("function Sum(a, b) return a + b end Rows = {1}");
    EXPECT_EQ(scripts->CallLuaFunction("Sum", {1, 2})[0].As<int32_t>(), 3);
    EXPECT_EQ(scripts->GetLuaTable("Rows")->Length(), 1);
    // Both globals change in Lua, yet the calls below still get the first function, 2 + 2 = 4, and
    // the first table with its one row.
    Run("Sum, Rows = nil, {}");
    EXPECT_EQ(scripts->CallLuaFunction("Sum", {2, 2})[0].As<int32_t>(), 4);
    EXPECT_EQ(scripts->GetLuaTable("Rows")->Length(), 1);
    // The two lookups differ on a wrong kind: GetLuaTable gives null, CallLuaFunction throws.
    EXPECT_FALSE(scripts->GetLuaTable("Sum"));
    EXPECT_THROW(scripts->CallLuaFunction("Rows"), CastError);
}

TEST_F(Scripts, CommonEventsReachTheEntryTable) {
    StartSampleScripts();
    Run("SystemEntry.On('OnSwitchItem', function(from, to) moved = from == to end)");
    Messenger<ItemPos, ItemPos>::Broadcast(Key_SwitchItem, {}, {});
    Messenger<bool>::Broadcast(Key_SetPlayerLoginEndState, true);
    EXPECT_EQ(Run("return moved, SystemEntry.IsLoginEnd"), "True,True");
    // The manager takes its listeners off the bus when it is destroyed; otherwise the event would
    // keep a callback into a dead object.
    DestroyNow(scripts);
    EXPECT_FALSE(MessengerInternal::eventTable().Has(Key_SwitchItem));
}

TEST_F(Scripts, ListenersHearTheBusUntilTheyAreRemoved) {
    StartSampleScripts();
    // The kind names both the method to call on the table and the argument types. A second kind
    // for the same table and key changes nothing, and an unknown kind is passed over without a log
    // entry.
    Run(R"(Bus, Ear = Host.LuaMessenger, {heard = ""}
           function Ear:Long_IntCallBack(name, big, small) self.heard = self.heard .. name .. big .. "/" .. small end
           Bus.AddListener("Gold", "Ear", "Long_IntCallBack")
           Bus.AddListener("Gold", "Ear", "IntCallBack")
           Bus.AddListener("Other", "Ear", "NoSuchKind"))");
    // 5000000000 does not fit into 32 bits, so the text proves that the number reaches Lua whole.
    Messenger<int64_t, int32_t>::Broadcast("Gold", 5000000000, 1);
    EXPECT_THAT(ErrorOf("Bus.AddListener('Gold', 'Nobody', 'CallBack')"), HasSubstr("no script table"));
    EXPECT_THAT(ErrorOf("Bus.AddListener('Gold', 'Events', 'CallBack')"), HasSubstr("inconsistent signature"));
    EXPECT_THAT(ErrorOf("Bus.RemoveListener('Gold', 'Ear', 'CallBack')"), HasSubstr("is a Long_IntCallBack"));
    // Broadcasting works both through the instance and straight on the class. Removing twice does
    // no harm, and the last broadcast finds no listener, so heard ends with "Gold2/3".
    Run(R"(Bus.Instance():Broadcast_Long_Int("Gold", 2, 3)
           Bus.RemoveListener("Gold", "Ear", "Long_IntCallBack")
           Bus.RemoveListener("Gold", "Ear", "Long_IntCallBack")
           Bus.Broadcast_Long_Int("Gold", 4, 5))");
    EXPECT_EQ(Run("return Ear.heard"), "Gold5000000000/1Gold2/3");

    EXPECT_EQ(Run("return Bus.MakeKey('Gold', nil)"), "Gold.");
    EXPECT_THAT(log.Take(), ElementsAre("LuaMessenger Listener tableName Is Null"));
}
