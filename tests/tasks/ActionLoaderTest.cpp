/*
 * Checks the text form of cutscene actions: one line for a node, its type name first, then fields
 * parted by "#". A probe node with a field of each encoding is read and written directly through a
 * loader, while whole texts go through the table of known kinds. Fields carry no names, so reading
 * and writing must follow the same order.
 */
#include "tasks/cutscene/ActionLoader.h"

#include "engine/scene/SceneObject.h"
#include "support/engine/SceneTest.h"
#include "tasks/cutscene/ActionNode.h"
#include "tasks/cutscene/ActionNodeWait.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FieldsComponent;

/// Reads one field of every encoding, so that each reader and writer is seen in one line.
class FieldsNode final : public ActionNodeGeneric<FieldsNode, FieldsComponent> {
public:
    FieldsNode() : ActionNodeGeneric("fields") {}
    void Load(ActionLoader& loader) override {
        number = loader.LoadInt();
        flag = loader.LoadBool();
        real = loader.LoadFloat();
        text = loader.LoadString();
        plane = loader.LoadVec2();
        point = loader.LoadVec3();
        colour = loader.LoadVec4();
        turn = loader.LoadQuaternion();
        object = loader.LoadObjectRef();
        // Takes two fields, a position and a rotation, where the other readers here take one.
        place = loader.LoadTransform();
    }
    void Save(ActionLoader& loader) const override {
        loader.SaveInt(number);
        loader.SaveBool(flag);
        loader.SaveFloat(real);
        loader.SaveString(text);
        loader.SaveVec2(plane);
        loader.SaveVec3(point);
        loader.SaveVec4(colour);
        loader.SaveQuaternion(turn);
        loader.SaveObjectRef(object);
        loader.SaveTransform(place);
    }

    int32_t number = 0;
    bool flag = false;
    float real = 0;
    std::string text;
    Vector2 plane{};
    Vector3 point{};
    Vector4 colour{};
    Quaternion turn{};
    Ref<SceneObject> object;
    Ref<SceneObject> place;
};

class FieldsComponent final : public ActionComponentGeneric<FieldsNode, FieldsComponent> {};

class ActionLoaderTest : public SceneTest {
protected:
    // The null is the cutscene, which only references to actors need.
    static List<Ref<ActionNodeBase>> Load(std::string_view text) { return ActionLoader().Load(text, nullptr); }
};

TEST_F(ActionLoaderTest, LinesBecomeNodesAndUnknownOrBrokenLinesAreSkipped) {
    EXPECT_TRUE(Load("").IsEmpty());
    // Two lines survive. "Wait" and "nothing" are unknown kinds and vanish without a message, as
    // does the empty line; the extra field of the third line is ignored. "wait" lacks its number
    // and "wait#x" has a bad one, so these two are logged.
    const List<Ref<ActionNodeBase>> nodes = Load("wait# 0.5\nWait# 1\nwait#2#ignored\n\nnothing\nwait\nwait#x");
    ASSERT_EQ(nodes.Count(), 2);
    EXPECT_EQ(nodes[0].Cast<ActionNodeWait>()->targetSeconds, 0.5f);
    EXPECT_EQ(nodes[1].Cast<ActionNodeWait>()->targetSeconds, 2.0f);
    EXPECT_NE(nodes[0], nodes[1]);
    EXPECT_THAT(log.Take(LogLevel::Error), ElementsAre(HasSubstr("\"wait\""), HasSubstr("\"wait#x\"")));
}

TEST_F(ActionLoaderTest, NumbersAndFlagsAreReadWithSpacesAndSigns) {
    struct Case {
        std::string_view line;
        int32_t number;
        bool flag;
        float real;
    };
    // A flag is true for 2 but false for 0 and -1, so the sign counts and not just being other
    // than zero.
    for (const Case& c : {Case{"fields# 12# 2# 0.5", 12, true, 0.5f}, Case{"fields#-1 #0#-2e3", -1, false, -2000},
                          Case{"fields#5# -1# +1.25 ", 5, false, 1.25f}}) {
        ActionLoader loader;
        // The tail fills the remaining fields in order: empty text, plane, point, colour, turn,
        // empty object name, then position and rotation.
        loader.ReadLine(std::string(c.line) + "##0,1#0,0,0#0,0,0,0#0,0,0,1##0,0,0#0,0,0,1");
        FieldsNode fields;
        fields.Load(loader);
        EXPECT_EQ(fields.number, c.number) << c.line;
        EXPECT_EQ(fields.flag, c.flag) << c.line;
        EXPECT_EQ(fields.real, c.real) << c.line;
        EXPECT_EQ(fields.text, "");
        EXPECT_FALSE(fields.object);
        // Reading a place creates a scene object, which would otherwise stay behind after each
        // case.
        DestroyNow(fields.place);
    }
    // One message for each case, from the empty object name.
    EXPECT_THAT(log.Take(LogLevel::Error), ElementsAre(HasSubstr("named "), HasSubstr("named "), HasSubstr("named ")));
}

TEST_F(ActionLoaderTest, EveryEncodingIsWrittenAsTheFormatSaysAndReadBack) {
    const Ref<SceneObject> gate = SceneObject::Create("gate");
    const Ref<SceneObject> place = SceneObject::Create("place");
    place->GetTransform()->SetPosition({1, 2.5f, -3});

    const Ref<FieldsNode> node = New<FieldsNode>();
    node->number = -7;
    node->flag = true;
    node->real = 0.1f;
    node->plane = {1, 2};
    node->point = {1.5f, 0, -2};
    node->colour = {0.25f, 1e-9f, 3e9f, 4};
    // The constructor takes w first, while the text has it last, so this is written as 0,0,0,1.
    node->turn = Quaternion(1, 0, 0, 0);
    node->object = gate;
    node->place = place;
    const std::string text = ActionLoader().Save({node, node});
    // Numbers follow "#" with a space and strings without one, so the empty text shows as "##".
    // Very small and very large values take an exponent of at least two digits.
    const std::string line = "fields# -7# 1# 0.1## 1,2# 1.5,0,-2# 0.25,1e-09,3e+09,4# 0,0,0,1#gate# 1,2.5,-3# 0,0,0,1";
    // Lines are joined by a line break, with none after the last.
    EXPECT_EQ(text, line + "\n" + line);
    EXPECT_EQ(ActionLoader().Save({}), "");

    ActionLoader loader;
    loader.ReadLine(line);
    FieldsNode back;
    back.Load(loader);
    EXPECT_EQ(back.number, -7);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.real, 0.1f);
    EXPECT_EQ(back.text, "");
    EXPECT_EQ(back.plane, Vector2(1, 2));
    EXPECT_EQ(back.point, Vector3(1.5f, 0, -2));
    EXPECT_EQ(back.colour, Vector4(0.25f, 1e-9f, 3e9f, 4));
    EXPECT_EQ(back.turn, Quaternion(1, 0, 0, 0));
    // An object is found again by its name, so it is the same one; a place is made anew from its
    // numbers.
    EXPECT_EQ(back.object, gate);
    ASSERT_TRUE(back.place);
    EXPECT_EQ(back.place->GetTransform()->Position(), Vector3(1, 2.5f, -3));
    EXPECT_NE(back.place, place);
}

TEST_F(ActionLoaderTest, ActorReferencesNeedACutScene) {
    ActionLoader loader;
    loader.ReadLine("x#hero#next");
    EXPECT_FALSE(loader.LoadActorRef());
    // The failed reference still uses up "hero", so the next reader is not thrown out of step.
    EXPECT_EQ(loader.LoadString(), "next");
    EXPECT_THAT(log.Take(LogLevel::Error), ElementsAre(HasSubstr("No cutscene so can't load actor")));
}

}  // namespace
