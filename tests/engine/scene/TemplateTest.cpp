/*
 * Writes templates as JSON literals, loads them, and checks either the copies made from them or
 * the message of the error thrown. The fixture is itself the resolver handed to the loader, so an
 * asset has to be in `assets` before a template that names it is loaded. Loaded roots stay in
 * `loaded` until the test ends, which lets a test compare a template with its copy. The component
 * probes keep a list of what they were told, and that list shows when each one was created and
 * which handlers reached it.
 */
#include "engine/scene/Template.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "support/engine/Probes.h"
#include "support/engine/SceneTest.h"

using namespace Probes;
using testing::ElementsAre;

class Templates : public SceneTest, public AssetResolver {
protected:
    // Finds an asset by its reference alone; the second argument is ignored. A reference that was
    // not added leads to the faults expected for "gone".
    Ref<EngineObject> Resolve(std::string_view reference, std::string_view) override { return assets.GetOr(reference); }

    // Loads under one fixed path, which gives an unnamed root the name "Sample" and every fault
    // its "ui/Sample.json: " prefix. A load that throws adds nothing to `loaded`.
    Ref<SceneObject> Load(std::string_view json) { return loaded.Add(LoadTemplate(json, "ui/Sample.json", *this)); }

    // The templates go first, and a frame runs after them, while the base fixture is still up.
    void TearDown() override {
        for (const Ref<SceneObject>& root : loaded) DestroyNow(root);
        RunFrames();
        SceneTest::TearDown();
    }

    Dictionary<std::string, Ref<EngineObject>> assets;
    List<Ref<SceneObject>> loaded;
};

TEST_F(Templates, FieldsOfEveryKindAreSetBeforeTheCopyIsCreated) {
    assets.Add("art/leaf", New<Picture>());
    const Ref<SceneObject> root = Load(R"({
        "layer": 5, "scale": 2, "position": [1, 2, 3],  // a comment
        "Probes.Probe": {"flag": true, "small": 255, "large": 5000000000, "text": "草", "mood": "Calm|Angry",
            "offset": {"y": 4}, "turn": [0, 90, 0], "tint": "#FF000080", "area": [1, 2, 3, 4], "pair": [0.5, 2],
            "maybe": 3, "flags": [true, false], "links": {"label": "one"}, "speed": 2.5, "picture": "art/leaf"},
        "children": [{"name": "Hidden", "active": false, "Special": {"extra": 9, "enabled": false}}]})");
    // The template's own component is not told of a creation; only copies are.
    EXPECT_TRUE(root->GetComponent<Probe>()->heard.IsEmpty());

    const Ref<Probe> probe = Instantiate(root->GetComponent<Probe>());
    // The text is part of the note, so the field was already set when the copy heard of its
    // creation.
    EXPECT_THAT(probe->heard, ElementsAre("created 草"));
    EXPECT_EQ(probe->Name(), "Sample");
    // Scaled by 2, (1, 0, 0) becomes (2, 0, 0); moved by (1, 2, 3) it is (3, 2, 3).
    EXPECT_EQ(probe->GetTransform()->TransformPoint({1, 0, 0}), Vector3(3, 2, 3));
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->small, 255);
    EXPECT_EQ(probe->large, 5000000000);
    // Names joined by "|" are combined into one value, here 3.
    EXPECT_EQ(probe->mood, static_cast<Mood>(3));
    // Only y is given; x and z stay 0.
    EXPECT_EQ(probe->offset, Vector3(0, 4, 0));
    EXPECT_NEAR((probe->turn * kForward).x, 1, 1e-5);
    EXPECT_EQ(probe->tint, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(probe->area, (Rect{1, 2, 3, 4}));
    EXPECT_THAT(probe->pair, ElementsAre(0.5f, 2));
    EXPECT_EQ(probe->maybe, 3);
    EXPECT_THAT(probe->flags, ElementsAre(true, false));
    EXPECT_EQ(probe->links[0].label, "one");
    // The JSON gives the link no weight, so this is the value a new element starts with.
    EXPECT_EQ(probe->links[0].weight, 7);
    EXPECT_EQ(probe->Speed(), 2.5f);
    EXPECT_EQ(probe->picture, assets["art/leaf"]);

    const Ref<Special> hidden = probe->Owner()->Find("Hidden")->GetComponent<Special>();
    EXPECT_EQ(hidden->extra, 9);
    // "Hidden" names no layer and takes the 5 of its parent.
    EXPECT_EQ(hidden->Owner()->Layer(), 5);
    EXPECT_FALSE(hidden->Enabled());
    // The object is inactive, so its component has not been told of its creation.
    EXPECT_TRUE(hidden->heard.IsEmpty());
}

TEST_F(Templates, ACopyRefersToItsOwnPartsAndSharesTheRest) {
    assets.Add("ui/Cell", Load("{}"));
    // Paths start at the object that holds the field: ".." is its parent, "/" starts from the
    // root, ":" picks a component and "@" names an asset. The link is written as a list, its
    // values taken in order: label, then target.
    const Ref<SceneObject> root = Load(R"({
        "Probe": {"partner": "A", "anchor": "A/B", "raw": "A:Special", "byNumber": {"4": "."}, "spawn": "@ui/Cell",
                  "links": [["deep", "/A/B"]]},
        "children": [{"name": "A", "children": [{"name": "B"}],
            "Special": {"onClick": [{"receiver": "..", "method": "Note", "arguments": [{"object": "B"}]},
                                    {"receiver": "/:Probe", "method": "Note", "arguments": [3, "x"]}]}}]})");
    const Ref<Probe> original = root->GetComponent<Probe>();
    // Bound in code rather than in the JSON: the copy has to turn this receiver into its own
    // partner as well.
    original->onDone = {original->partner, &Probe::Ping};

    const Ref<Probe> copy = Instantiate(original);
    const Ref<Probe> partner = copy->Owner()->Find("A")->GetComponent<Probe>();
    const Ref<SceneObject> deep = copy->Owner()->Find("A/B");
    EXPECT_EQ(copy->partner, partner);
    EXPECT_EQ(copy->raw, partner.Get());
    EXPECT_EQ(copy->anchor, deep->GetTransform());
    EXPECT_EQ(copy->byNumber[4], copy);
    EXPECT_EQ(copy->links[0].target, deep);
    EXPECT_EQ(copy->spawn, assets["ui/Cell"]);

    // Renamed after the copy was made, so hearing the new name proves that the handler's argument
    // is the copy's own "B".
    deep->SetName("Renamed");
    Handler::RunAll(partner->onClick);
    copy->onDone();
    EXPECT_THAT(copy->heard, ElementsAre("created ", "Renamed", "3 x"));
    EXPECT_THAT(partner->heard, ElementsAre("created ", "ping"));
    EXPECT_TRUE(original->heard.IsEmpty() && original->partner->heard.IsEmpty());
}

TEST_F(Templates, AnIncludedTemplateIsChangedOnlyInTheCopy) {
    const Ref<SceneObject> button = Load(R"({"Probe": {"text": "ok", "small": 1, "partner": "Caption"},
                                             "children": [{"name": "Caption", "Probe": {"text": "old"}}]})");
    assets.Add("ui/Button", button);
    // "Close" includes the button, changes one field of its component, reaches the caption through
    // "overrides" and adds a child of its own.
    const Ref<SceneObject> window = Load(R"({"layer": 5, "children": [{"name": "Close", "template": "ui/Button",
        "Probe": {"small": 2}, "overrides": {"Caption": {"Probe": {"text": "new"}}}, "children": [{"name": "Dot"}]}]})");

    const List<Ref<Probe>> probes = window->Find("Close")->GetComponents<Probe>();
    // The fields were merged into the included component; a second one was not added. The check
    // stops the test before the list is indexed.
    ASSERT_EQ(probes.Count(), 1);
    EXPECT_EQ(probes[0]->text, "ok");
    EXPECT_EQ(probes[0]->small, 2);
    EXPECT_EQ(probes[0]->partner->text, "new");
    EXPECT_EQ(probes[0]->partner->Owner()->Layer(), 5);
    EXPECT_TRUE(window->Find("Close/Dot"));
    EXPECT_EQ(button->GetComponent<Probe>()->partner->text, "old");
}

TEST_F(Templates, ASceneBecomesRootsThatReferToEachOther) {
    // "A" refers to "B", which comes later in the list and is another root.
    const auto json = R"({"objects": [{"name": "A", "Probe": {"partner": "/B"}}, {"name": "B", "Probe": {}}]})";
    const List<Ref<SceneObject>> roots = InstantiateScene(loaded.Add(LoadSceneTemplate(json, "Town", *this)));
    EXPECT_EQ(roots, Scene::Active()->Roots());
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->partner->Owner(), roots[1]);
}

TEST_F(Templates, AFaultNamesTheFileAndThePlace) {
    // Each expected text is only the beginning of what follows the file's name. The place is given
    // as the object's path, if it is not the root, then the class, field and index: "A:
    // Probe.colour", or "pair[2]" for the third element of a pair. The value 256 is one more than
    // 8 bits hold.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"children": [{"name": "A", "Probe": {"colour": 1}}]})", "A: Probe.colour: no such field"},
        {R"({"Prob": {}})", "Prob: no such class"},
        {R"({"Picture": {}})", "Picture: \"Picture\" is not a component"},
        {R"({"Probe": {"small": 256}})", "Probe.small: expected unsigned 8-bit integer, got 256"},
        {R"({"Probe": {"mood": "Glad"}})", "Probe.mood: expected Probes::Mood"},
        {R"({"Probe": {"pair": [1, 2, 3]}})", "Probe.pair[2]: more than 2 elements"},
        {R"({"Probe": {"links": [{"target": "../X"}]}})", "Probe.links[0].target: no object at \"../X\""},
        {R"({"Probe": {"partner": ":Transform"}})", "Probe.partner: \":Transform\" is no Probes::Probe"},
        {R"({"Probe": {"picture": "gone"}})", "Probe.picture: no Probes::Picture \"gone\""},
        {R"({"Probe": {"heard": []}})", "Probe.heard: no such field"},
        {R"({"template": "gone"})", "template: no template \"gone\""},
        {R"({"layer": 40})", "layer: "},
        {"{", "The JSON is malformed at byte 2"},
        {std::string(5000, '['), "The JSON is nested too deeply"}};
    for (const auto& entry : cases) {
        EXPECT_THAT(
            [&] { Load(entry.first); },
            testing::ThrowsMessage<TemplateError>(testing::StartsWith(std::string("ui/Sample.json: ") + entry.second)));
    }
}
