/*
 * Checks the bridge between Lua and C++ in both directions: scripts reach the members of C++
 * objects, and C++ reads, calls and holds what scripts define. Most tests hand an object to the
 * scripts as a global, run a short chunk and compare its results, which come back as one text
 * joined by commas, or the error it ends with. The fixture starts the script manager and shares
 * one probe, whose record of calls and whose delegates show what reached the C++ side. Tests of
 * lifetime force a garbage collection first, since Lua otherwise lets go at a time of its own.
 */
#include "lua/LuaEnv.h"

#include "base/Files.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "proto/kprotocol.pb.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/Probes.h"
#include "support/game/ScriptTest.h"

using namespace Probes;
using testing::ElementsAre;
using testing::HasSubstr;

class LuaBinding : public ScriptTest {
protected:
    LuaBinding() {
        // Written before the manager starts, so that it finds an empty script list and an Init
        // that does nothing.
        WriteScript("preload", "tbLoadScript = {} function Init() end");
        StartManager();
        // Drops whatever the probe noted while it was added and started, so that a test finds only
        // the calls it made itself.
        probe->heard.Clear();
        SetGlobal("probe", probe);
    }

    // Held as a Probe but created as a Special: scripts must see the real class, as the kind
    // "special" and the error texts with Probes::Special show. It is initialised before the
    // constructor's body runs, although it is declared below it.
    Ref<Probe> probe = SceneObject::Create("Holder")->AddComponent<Special>();
};

TEST_F(LuaBinding, ScriptsReachMembersOfEveryShape) {
    // Each pair is a chunk and its results as text: true is "True" and nil is empty, so five nils
    // read ",,,,". 9007199254740993 is 2^53 + 1, which a double cannot hold, so it would come back
    // changed if it passed through one. The vector sum is (1, 4, 0) + (2, 0, 0) = (3, 4, 0), whose
    // length is 5. In the list of links, the first table leaves the weight out and keeps the
    // default 7, while the second gives 3 by position, across a nil.
    const std::pair<const char*, const char*> cases[] = {
        {"return probe:Kind(), probe:Name(), probe.extra", "special,Holder,0"},
        {"probe.large = 9007199254740993 return probe.large", "9007199254740993"},
        {"return probe:Split(42)", "True,4,2"},
        {"return Host.Probes.Probe.kGreeting, Host.Probes.Probe.kLimit, Host.Probes.Mood.Sly", "hello,40,200"},
        {"return Host.MessengerKeyDefine.Key_Logout, Host.Nothing == nil", "Key_Logout,True"},
        {"probe.mood = 'Angry' return probe.mood", "2"},
        {"return Host.Probes.Probe.Scaled({1, 2, 3}, 2).z, probe:Scaled(Host.Vector3(1, 2, 3), 2).y", "6,4"},
        {"return #(Host.Vector3(1, 4, 0) + Host.Vector3(1, 0, 0) * 2)", "5"},
        {"probe.links = {{label = 'a'}, {'b', nil, 3}} return #probe.links, probe.links[1].weight, "
         "probe.links[2].weight",
         "2,7,3"},
        {"probe.byNumber = {[4] = probe} return rawequal(probe.byNumber[4], probe)", "True"},
        {"probe.maybe = 5 local five = probe.maybe probe.maybe = nil return five, probe.maybe == nil", "5,True"},
        {"return Host.ItemIndex(1, 2, 3, 4) == Host.ItemIndex(1, 2, 3, 4), Host.ItemIndex(1, 2, 3, 4) == "
         "Host.ItemIndex()",
         "True,False"},
        {"local cost = Host.CommonMaterialData(1, 2, 3, 4, 5) return cost.itemIndex.nLevel, cost.materialNum", "4,5"},
        {"return math.type(Host.Random.Range(1, 5)), math.type(Host.Random.Range(1.0, 5.0))", "integer,float"},
        {"return rawequal(probe:Owner():GetTransform(), probe:GetTransform())", "True"},
        {"return probe:Echo(2.0), probe:Shifted(1, 2, 3).z, probe:Shifted(4).x, probe:Shifted(Host.Vector3(0, 5, 0)).y",
         "2,3,4,5"},
        {"return Host.Probes.Probe.Twice(4), probe:Twice(5), Host.Probes.Probe.Twice(2.0)", "8,10,4"},
        // Only the second `Raised` takes one number plainly, but a whole number is no plain float: the search, which
        // meets the first before it, takes that with its truth value left out as false, and a call must go as the
        // search decides. A truth value left out is false, never what an earlier call gave.
        {"return probe:Raised(3), probe:Raised(3.5), probe:Raised(3, true), probe:Stepped(7, true), probe:Stepped(7)",
         "6,3,12,6,8"},
        {"local made = probe:Shifted(1, 2, 3) collectgarbage() return made == Host.Vector3(1, 2, 3), tostring(made)",
         "True,Vector3"},
        {"return io, dofile, os.execute, debug.getregistry, (load('\\27Lua'))", ",,,,"}};
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;

    // The same name is called with a number, a number and a text, and an object. The record tells
    // which form ran and in what order.
    Run("probe:Note(1) probe:Note(2.0, 'two') probe:Note(probe:Owner()) probe:Count(1)");
    EXPECT_THAT(probe->heard, ElementsAre("1 none", "2 two", "Holder", "count"));
}

TEST_F(LuaBinding, AnObjectKeepsTheMethodsItFoundButReadsItsFieldsAnew) {
    const Ref<Probe> other = SceneObject::Create("Other")->AddComponent<Probe>();
    SetGlobal("other", other);
    probe->filter = [](int32_t number) { return number * 2; };
    other->text = "other";
    EXPECT_EQ(Run("return probe:Echo(1), probe.filter(3), other:Echo(2), other.text"), "1,6,2,other");
    // The same read gave 3 * 2 = 6 before and must now give 3 + 1 = 4. A method may be remembered
    // once found, but a field's value may not.
    probe->filter = [](int32_t number) { return number + 1; };
    probe->text = "changed";
    EXPECT_EQ(Run("return probe:Echo(4), probe.filter(3), probe.text, other.text"), "4,4,changed,other");
}

TEST_F(LuaBinding, AShapeThatAScriptSetsIsWhereQueriesMeetIt) {
    // The box keeps its shape private so that queries hear of each change: a script reaches it by the same names.
    const Ref<BoxCollider> box = SceneObject::Create("Crate")->AddComponent<BoxCollider>();
    SetGlobal("box", box);
    const Ray down{{3, 10, 0}, {0, -1, 0}};
    EXPECT_FALSE(Physics::CastRay(down));
    // The ray falls at x 3, outside the box as created. A width of 8 reaches from -4 to 4, and a
    // height of 1 around y 2 puts the top at 2.5, so the ray from y 10 meets it after 7.5. The
    // centre is given as a plain table, which is taken as a vector.
    EXPECT_EQ(Run("box.size = Host.Vector3(8, 1, 8) box.center = {0, 2, 0} return box.size.x, box.center.y"), "8,2");
    const auto hit = Physics::CastRay(down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_NEAR(hit->distance, 7.5f, 0.01f);
}

TEST_F(LuaBinding, MisuseIsAScriptErrorThatEndsOnlyItsCall) {
    // Each chunk must end in an error that holds the given words. Arguments are not bent to fit:
    // the text '5' is no number, 1.5 is not cut to 1, and 1 << 40 does not fit 32 bits. An error
    // value that is a table still gives a message, and a delegate that calls itself without end is
    // reported as a stack overflow instead of ending the process.
    const std::pair<const char*, const char*> cases[] = {
        {"probe:Echo('x')", "Probes::Special.Echo: argument 1: expected 32-bit integer, got string"},
        {"probe:Echo(1.5)", "got 1.5"},
        {"probe:Echo(1 << 40)", "expected 32-bit integer"},
        {"probe:Echo()", "got no value"},
        {"probe:Echo(1, 2)", "too many arguments"},
        {"probe:Echo('5')", "argument 1: expected 32-bit integer, got string"},
        {"probe:Shifted(1, '2', 3)", "no overload"},
        {"probe:Shifted(1, 2)", "no overload"},
        {"probe.Echo(1)", "call it with a colon"},
        {"probe.Echo(probe:Owner(), 1)", "call it with a colon"},
        {"probe:Note(nil)", "no overload"},
        {"probe:Whisper()", "has no member Whisper"},
        {"return probe.mSpeed", "has no member mSpeed"},
        {"probe.__gc(probe)", "has no member __gc"},
        {"probe.partner = probe:Owner()", "partner: expected Probes::Probe, got SceneObject"},
        {"probe.pair = {1, 2, 3}", "more than 2 elements"},
        {"probe.raw = probe", "raw is read-only"},
        {"Host.Probes.Probe.kLimit = 1", "kLimit is read-only"},
        {"Host.Probes.Probe()", "added, not constructed"},
        {"probe:Fail()", "chunk:1: it broke"},
        {"error({})", "table"},
        {"local function f() probe.onDone = f probe.onDone() end f()", "stack overflow"}};
    for (const auto& [chunk, expected] : cases) {
        EXPECT_THAT(ErrorOf(chunk), testing::AllOf(HasSubstr(expected), HasSubstr("stack traceback"))) << chunk;
    }
    // After all those errors the same Lua state still works, and a script can catch a C++ failure
    // with pcall and carry on.
    EXPECT_EQ(Run("return pcall(probe.Fail, probe), probe:Echo(3)"), "False,3");
}

TEST_F(LuaBinding, AHandleOutlivesItsObjectSafely) {
    const Ref<Picture> recycled = New<Picture>();
    SetGlobal("old", recycled);
    // The object stays the same, but handles made before this count as dead and those made after
    // as alive, so a script cannot reach a recycled object through an old handle.
    recycled->BumpGeneration();
    SetGlobal("new", recycled);
    {
        // Scripts are only lent this one: it ends with the block while the global still names it.
        const Picture local;
        SetGlobal("lent", local);
    }
    DestroyNow(probe->Owner());
    EXPECT_EQ(Run("return Host.IsAlive(old), Host.IsAlive(new), Host.IsAlive(lent), Host.IsAlive(probe)"),
              "False,True,False,False");
    // A method call, a read and a write must each be refused, for a destroyed component, a
    // recycled object and a lent one alike.
    for (const char* chunk : {"probe:Ping()", "return probe.text", "probe.flag = true", "old:Name()", "lent:Name()"}) {
        EXPECT_THAT(ErrorOf(chunk), HasSubstr("has been destroyed")) << chunk;
    }
    // The dead handle has to give its reference back too, or the count would stay above the one
    // held here.
    Run("old, new = nil collectgarbage()");
    EXPECT_EQ(recycled->ReferenceCount(), 1u);
}

TEST_F(LuaBinding, FunctionsAndDelegatesCrossBothWays) {
    Run("function Double(n) return n * 2 end probe.filter = Double");
    EXPECT_EQ(probe->filter(21), 42);
    // Reading the function again gives a delegate equal to the one the script assigned; otherwise
    // nothing would be removed and the filter would still be set.
    probe->filter -= LuaScriptMgr::GetLuaMember<Delegate<int32_t(int32_t)>>("Double");
    EXPECT_FALSE(probe->filter);

    probe->filter = [](int32_t number) { return number + 1; };
    EXPECT_EQ(Run("return probe.filter(1), probe.onDone == nil"), "2,True");

    Run("probe.onDone = function() error('late') end");
    EXPECT_THROW(probe->onDone(), LuaError);
    // The probe still holds the delegate, whose function raised an error a moment ago. With the
    // manager gone, the call returns quietly, so the script function no longer runs.
    DestroyNow(scripts);
    EXPECT_NO_THROW(probe->onDone());
}

TEST_F(LuaBinding, TypedReadsFollowPaths) {
    Run(R"(Camp = {limits = {low = 12.7, names = {"a", 5}, key = Host.ItemIndex(1, 2, 3, 4)}}
           function Camp:Check(n) return n > self.limits.low, "said " .. n end)");
    // A number read as an integer loses its fraction, 12.7 becoming 12, and a number in a list of
    // texts becomes text. A path may also lead on into a C++ object, and one that leads nowhere
    // gives the type's empty value.
    EXPECT_EQ(LuaScriptMgr::GetLuaMemberInPath<int32_t>("Camp.limits.low"), 12);
    EXPECT_THAT(LuaScriptMgr::GetLuaMemberInPath<List<std::string>>("Camp.limits.names"), ElementsAre("a", "5"));
    EXPECT_EQ(LuaScriptMgr::GetLuaMemberInPath<int32_t>("Camp.limits.key.nLevel"), 4);
    EXPECT_EQ(LuaScriptMgr::GetLuaMemberInPath<int32_t>("Nothing.at.all"), 0);
    // Without InPath the dots are part of a single global name, which does not exist, so the
    // result is null.
    EXPECT_FALSE(LuaScriptMgr::GetLuaMember<LuaTable>("Camp.limits"));
    // A value that is there but of the wrong kind throws, unlike a missing one.
    EXPECT_THROW(LuaScriptMgr::GetLuaMemberInPath<LuaInterface>("Camp.limits.low"), LuaError);

    const Ref<LuaTable> camp = LuaScriptMgr::GetLuaMember<LuaInterface>("Camp")->Table();
    // The table itself is passed as self, so Check finds its own limit: 13 > 12.7.
    EXPECT_EQ((camp->CallMethod<std::tuple<bool, std::string>>("Check", 13)), std::tuple(true, "said 13"));
    EXPECT_THROW(camp->CallMethod("Missing"), LuaError);
    EXPECT_EQ(camp, LuaScriptMgr::GetLuaMember<LuaTable>("Camp"));
}

TEST_F(LuaBinding, TheReleaseTickDropsWhatCompiledCodeLetGo) {
    // The list holds its values weakly, so its length tells whether anything else still keeps the
    // table alive.
    Run("watch = setmetatable({{}}, {__mode = 'v'}) held = watch[1]");
    Ref<LuaTable> held = LuaScriptMgr::GetLuaMember<LuaTable>("held");
    EXPECT_EQ(Run("held = nil collectgarbage() return #watch"), "1");
    held = nullptr;
    // Letting go of the Ref is not enough: the tick hands the release on to Lua, and only then can
    // the collection take the table.
    LuaScriptMgr::GloablLuaEnv()->Tick();
    EXPECT_EQ(Run("collectgarbage() return #watch"), "0");
}

TEST_F(LuaBinding, AMessageCrossesAsATable) {
    Kprotocol::KTASKSELECT message;
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    message.set_content(std::string("a\0b", 3));
    message.add_select_datas()->set_task_id(-7);
    SetGlobal("message", message);
    // Emptied after the hand-over: the script still sees the old values, so it works on its own
    // copy.
    message.Clear();
    EXPECT_EQ(Run("return #message.Content, message.NpcTemplateId, message.select_datas[1].TaskId"), "3,0,-7");

    // Above the largest signed 32-bit number, so it shows that an unsigned field keeps its full
    // range on the way back.
    Run("message.NpcTemplateId = 4000000000");
    message = LuaScriptMgr::GetLuaMember<Kprotocol::KTASKSELECT>("message");
    EXPECT_EQ(message.npc_template_id(), 4000000000u);
    EXPECT_EQ(message.select_datas(0).task_id(), -7);
}

TEST_F(LuaBinding, APrintedLineNamesItsScript) {
    const TemporaryFolder folder;
    const Log::FileCopy copy(folder.Path() / "run.log");
    // The leading @ marks a chunk name as a file, which the log shortens to UIShout. The second
    // chunk is named by its own source, so its line is logged under "lua".
    LuaScriptMgr::GloablLuaEnv()->DoString("print('seen', 2)", "@lua/ui/UIShout.lua");
    LuaScriptMgr::GloablLuaEnv()->DoString("print('also seen')", "print('also seen')");
    EXPECT_THAT(Files::ReadText(folder.Path() / "run.log"),
                testing::MatchesRegex(".* info UIShout: seen\t2\n.* info lua: also seen\n"));
}
