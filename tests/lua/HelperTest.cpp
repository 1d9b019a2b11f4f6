/*
 * Drives the Lua helper table, script agents, JSON documents and named host objects from small Lua
 * chunks, and compares the values those chunks return as one comma-joined string. The scene tests
 * build their objects from JSON templates and publish them to Lua as a global, so later chunks can
 * act on the same object. Globals set in one chunk stay for the following ones, which makes the
 * order of statements within a test matter. A nil result shows up as an empty place between
 * commas.
 */
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "host/HostObject.h"
#include "lua/JsonDocument.h"
#include "lua/LuaAgent.h"
#include "support/game/ScriptTest.h"
#include "ui/controls/ScrollViewExtension.h"
#include "ui/numbers/UIKeyboardInput.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The fixture is its own asset resolver, so it can pass itself to the template loader.
class ScriptHelpers : public ScriptTest, public AssetResolver {
protected:
    // The scripts must be running before the alias is made; the tests below reach the helper
    // through this global H.
    ScriptHelpers() {
        StartSampleScripts();
        Run("H = Host.LuaHelper");
    }

    // Resolves every asset reference to null, so templates here must describe all they need
    // inline.
    Ref<EngineObject> Resolve(std::string_view, std::string_view) override { return nullptr; }

    /// A live copy, which scripts know as `object`.
    Ref<SceneObject> Make(std::string_view json) {
        // The loaded template is only the source of the copy. Each call rebinds the global
        // "object", so a script that needs an earlier copy must have kept it.
        const Ref<SceneObject> original = LoadTemplate(json, "Sample", *this);
        const Ref<SceneObject> copy = Instantiate(original);
        DestroyLater(original);
        SetGlobal("object", copy);
        return copy;
    }
};

TEST_F(ScriptHelpers, AnAgentGetsItsPartsAndItsHooks) {
    // The loop makes each hook append its own name and a space to trail, so the order of calls can
    // be read back at the end.
    Run(R"(Card, trail = Class(), ""
           function Card:OnCreate(bound) parts = bound end
           for _, hook in ipairs({"OnActivate", "OnStart", "OnDeactivate", "OnDispose"}) do
               Card[hook] = function() trail = trail .. hook .. " " end
           end)");
    const Ref<SceneObject> card = Make(R"({"LuaAgent": {"LuaClassName": "Card",
        "ObjBindList": [["title", "A", "Label"], ["lacking", "A", "Slider"], ["nobody"], ["odd", "A", 43], ["agent", "A"]],
        "ArrayBindList": [["rows", ["B", "A"], "Transform"]]},
        "children": [{"name": "A", "WidgetLabel": {"text": "hi"}}, {"name": "B"}]})");
    // Object A has a label but no slider, "nobody" names no object and 43 is no type name, so
    // these three bindings come out nil. Rows keep the order of the list, with B first.
    EXPECT_EQ(
        Run("return parts.title:Text(), parts.lacking, parts.nobody, parts.odd, parts.rows[1]:Name(), #parts.rows"),
        "hi,,,,B,2");
    // The binding list also has an entry called "agent" that points to A, yet parts.agent is the
    // card's own agent.
    EXPECT_EQ(Run("return parts.agent:LuaTableName(), H.GetLuaTableName(parts.sceneObject)"),
              "SystemEntry.copies.Card_1,SystemEntry.copies.Card_1");
    RunFrames();
    DestroyNow(card);
    // The trail ends in a space, and next gives nil, so destroying the card has also removed its
    // table from the copies.
    EXPECT_EQ(Run("return trail, next(SystemEntry.copies)"), "OnActivate OnStart OnDeactivate OnDispose ,");
}

TEST_F(ScriptHelpers, AnAgentWithoutItsScriptIsInert) {
    Make(R"({"LuaAgent": {"LuaClassName": "Nobody"}})");
    EXPECT_EQ(Run("return H.GetLuaTableName(object), H.LoadAsset(object:GetTransform(), 'a', 'b', 2)"), ",");
    EXPECT_THAT(log.Take(), ElementsAre("Not find lua agent component or lua agent component is not awake on Sample"));

    Run("Card = Class() function Card:OnDispose() error('too late') end");
    const Ref<SceneObject> card = Make(R"({"LuaAgent": {"LuaClassName": "Card"}})");
    // The scripts go first, so the card's OnDispose, which would raise an error, has nothing left
    // to run in; the empty log shows that.
    DestroyNow(scripts);
    DestroyNow(card);
    EXPECT_THAT(log.Take(), testing::IsEmpty());
}

TEST_F(ScriptHelpers, ComponentsAreFoundAndListsAreFilled) {
    Make(R"({"ScrollView": {"enabled": false}, "children": [
        {"name": "List", "children": [{"name": "Row", "active": false, "WidgetLabel": {"text": "row"}}]}]})");
    // Passing true lets the search reach the inactive Row; the same search without it, in the next
    // check, finds nothing.
    Run("list = object:Find('List') model = H.GetLabelInChildren(object, true)");
    EXPECT_EQ(Run("return H.GetLabel(object), H.GetLabelInChildren(object), H.GetScrollViewInParent(list):Name()"),
              ",,Sample");
    // The model itself serves as the first row, so asking for 3 adds two copies, which carry its
    // text.
    EXPECT_EQ(
        Run("local rows = H.InitLabel(list:GetTransform(), model, 3) return #rows, rows[1] == model, rows[3]:Text()"),
        "3,True,row");
    // Asking for fewer rows keeps all three children and deactivates the surplus.
    EXPECT_EQ(Run("H.InitLabel(list:GetTransform(), model, 1) return #list:Children(), list:Children()[2]:Active()"),
              "3,False");
    // The label is disabled through the name "Widget", so lookup by name accepts a more general
    // type than the component's own.
    EXPECT_EQ(Run("H.DisableBehaviour(model:Owner(), 'Widget') H.Destroy(object, 'ScrollView') return model:Enabled()"),
              "False");
    // Destroying the scroll view takes effect once frames have run, so the lookup waits for them.
    RunFrames();
    EXPECT_EQ(Run("return H.GetScrollView(object), H.Instantiate(list, object:GetTransform(), 'Twin'):Path()"),
              ",Sample/Twin");
}

TEST_F(ScriptHelpers, ListsAndInputsCallScriptTables) {
    const Ref<ScrollViewExtension> list = New<ScrollViewExtension>();
    const Ref<UIKeyboardInput> input = New<UIKeyboardInput>();
    SetGlobal("list", list);
    SetGlobal("input", input);
    // Registering onClickItem twice keeps both registrations, so one click on 4 adds 4 + 4 = 8.
    // The unknown event onNothing raises no error, or the keyboard handler after it would never be
    // added.
    Run(R"(Page = {sum = 0}
           function Page:onClickItem(index) self.sum = self.sum + index end
           function Page:OnInputValueChange(source) self.same = source == input end
           for _, event in ipairs({"onClickItem", "onClickItem", "onNothing"}) do H.AddScrollViewExtension("Page", event, list) end
           H.AddKeyboardChangeEvent("Page", input)
           H.AddKeyboardChangeEvent("Nobody", input))");
    list->onClickItem(4, list);
    input->OnValueChange(input);
    EXPECT_EQ(Run("return Page.sum, Page.same"), "8,True");
    EXPECT_NE(ErrorOf("H.AddScrollViewExtension('Nobody', 'onClickItem', list)"), "");
}

TEST_F(ScriptHelpers, TextAndArrays) {
    // A count of 2 removes the first two matches, while 0 repeats until none is left: "aabb-"
    // becomes "ab-", then "-". The character count is in UTF-16 units, so the emoji counts as two
    // and the text as 4. The fourth number of an item index is its nLevel.
    const std::pair<const char*, const char*> cases[] = {
        {"H.StringRemove('a-b-c-d', '-', 2), H.StringRemove('aabb-', 'ab', 0), H.StringRemove('a', '', 0)",
         "abc-d,-,a"},
        {"H.GetUTF8BytesLengh('旅人'), H.GetStringCharCount('旅人😀')", "6,4"},
        {"H.StringFormat('{1:D2} {0}', {'x', 7}), H.StringFormat('{0:F1}{1}', 0.75, true)", "07 x,0.8True"},
        {"H.MatchesRegular('a旅人', '^a[一-龥]{2}$'), H.MatchesRegular('abc', '\\\\d')", "True,False"},
        {"H.ToItemIndexArray({{1, 2, 3, 4}})[1].nLevel, H.ToStringArray({1})[1]", "4,1"}};
    for (const auto& [expressions, expected] : cases) EXPECT_EQ(Run(std::string("return ") + expressions), expected);
    EXPECT_NE(ErrorOf("H.ToUIntArray({-1})"), "");
    EXPECT_THAT(ErrorOf("H.HttpGet('file:///etc/hosts')"), HasSubstr("not a web address"));
}

TEST_F(ScriptHelpers, JsonReadsFallBackAndWritesReachTheWhole) {
    Run(R"(doc = H.String2Json('{"n": 5000000000, "none": null, "inner": "{\\"a\\": 1}", "list": ["{}"]}'))");
    // The member "inner" is a string holding JSON, and GetJsonData parses it, so "a" can be read
    // from it. The number exceeds 32 bits, and a null reads as empty without a warning.
    EXPECT_EQ(Run("return H.GetJsonInt(doc, 'n'), H.GetJsonString(doc, 'none'), H.GetJsonInt(H.GetJsonData(doc, "
                  "'inner'), 'a')"),
              "5000000000,,1");
    // By contrast, an array element fetched by index stays a string, even though its text is JSON.
    EXPECT_EQ(Run("return H.GetJsonData(H.Get(doc, 'list'), 0):IsString()"), "True");
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::IsEmpty());
    // A missing key and a value of the wrong type both yield a default and log a warning that
    // starts with the key, whereas H.Get raises an error.
    EXPECT_EQ(Run("return H.GetJsonInt(doc, 'gone'), H.GetJsonString(doc, 'n')"), "0,");
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre(StartsWith("key:gone "), StartsWith("key:n ")));
    EXPECT_NE(ErrorOf("H.Get(doc, 'gone')"), "");
    EXPECT_EQ(Run("return H.String2Json('{')"), "");
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("chunk:1")));

    // The number is appended through a list fetched from the new document, so it must show up when
    // the whole is printed.
    EXPECT_EQ(Run(R"(local made = Host.JsonDocument()
                     H.Add(made, "x", 0.5) H.SetJsonData(made, "list", H.Get(doc, "list")) H.AddJsonInt(H.Get(made, "list"), 2)
                     return tostring(made))"),
              R"({"x":0.5,"list":["{}",2]})");
}

TEST(JsonDocument, ReadsEveryMemberOfALargeObjectAndSeesChanges) {
    // Were each member sought from the first, this would take many minutes.
    constexpr int32_t kMembers = 300'000;
    std::string text = "{";
    for (int32_t member = 0; member < kMembers; ++member) text += Format("\"k{0}\": {0}, ", member);
    const Ref<JsonDocument> document = JsonDocument::Parse(text + "\"inner\": {\"a\": [1]}}");
    int64_t sum = 0;
    for (const std::string& key : document->Keys()) {
        if (key != "inner") sum += document->Get(key)->Value().As<int64_t>();
    }
    // The sum is 300,000 * 299,999 / 2 = 44,999,850,000, which needs 64 bits.
    EXPECT_EQ(sum, int64_t{kMembers} * (kMembers - 1) / 2);

    // This handle is taken before its parent gains a member, and the append through it must still
    // reach the document. Likewise k0 was already read above, so its new value must replace
    // whatever that read left behind.
    const Ref<JsonDocument> list = document->Get("inner")->Get("a");
    document->Set("k0", 7);
    document->Get("inner")->Set("b", 2);
    list->Append(3);
    EXPECT_EQ(document->Get("k0")->Value().As<int32_t>(), 7);
    EXPECT_EQ(document->Get("inner")->ToString(), R"({"a":[1,3],"b":2})");
    EXPECT_THROW(document->Get("gone"), std::exception);
}

TEST_F(ScriptHelpers, HostObjectsAreReachedByName) {
    const Ref<HostObject> phone = New<HostObject>("Phone");
    phone->DefineField("volume", 3);
    phone->DefineMethod("greet",
                        [](const HostArguments& given) { return "hi " + HostValueAs<std::string>(given.at(0)); });
    // Scripts find the object by the name it was constructed with, "Phone", once it is registered.
    HostObject::RegisterClass(phone);
    EXPECT_EQ(
        Run("H.AndroidStaticSet('Phone', 'volume', 9) "
            "return H.AndroidGetStaticInt('Phone', 'volume'), H.AndroidCallStaticString('Phone', 'greet', {'you'})"),
        "9,hi you");
    // The errors must name what was not found: the method on a known class, then the class itself.
    EXPECT_THAT(ErrorOf("H.AndroidCallInt('Phone', 'ring')"), HasSubstr("ring"));
    EXPECT_THAT(ErrorOf("H.AndroidGet('Watch', 'x')"), HasSubstr("Watch"));
}
