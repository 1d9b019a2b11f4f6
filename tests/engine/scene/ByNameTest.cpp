/*
 * Exercises lookup by name: enumerators, classes, methods, messages sent to objects, delayed calls
 * and handlers. The fixture gives each test one object with a probe, which writes down what
 * reaches it, and the tests compare that list. A message that cannot be delivered as asked shows
 * up either as a false result or as a log entry.
 */
#include "base/reflect/ByName.h"

#include "base/reflect/Enums.h"
#include "base/reflect/Registry.h"
#include "engine/scene/Messages.h"
#include "support/engine/Probes.h"
#include "support/engine/SceneTest.h"

using namespace Probes;
using testing::ElementsAre;
using testing::HasSubstr;

class ByName : public SceneTest {
protected:
    // Being created is itself noted by a probe, so the list is cleared once the members are built.
    // Probes added later inside a test still begin with that entry.
    ByName() { probe->heard.Clear(); }

    // Must stay declared before the probe, whose initializer adds the component to this object.
    Ref<SceneObject> object = SceneObject::Create("Holder");
    Ref<Probe> probe = object->AddComponent<Special>();
};

TEST_F(ByName, EnumeratorsTurnIntoTextAndBack) {
    EXPECT_EQ(EnumName(Mood::Sly), "Sly");
    // A value with no enumerator turns into its digits. Digits are read back too, as the next line
    // shows with 200 for Sly.
    EXPECT_EQ(EnumName(static_cast<Mood>(9)), "9");
    EXPECT_EQ(ParseEnum<Mood>("200"), Mood::Sly);
    EXPECT_EQ(ParseEnum<Mood>("angry", true), Mood::Angry);
    // Case counts unless the caller says otherwise. This form answers with nothing where ParseEnum
    // throws.
    EXPECT_EQ(TryParseEnum<Mood>("angry"), std::nullopt);
    EXPECT_THROW(ParseEnum<Mood>(""), FormatError);
}

TEST_F(ByName, ClassesAreMadeAndFound) {
    EXPECT_EQ(CreateByName<Probe>("Probes.Special")->Kind(), "special");
    // A name that does not yield a Probe gives null, not an exception. AddComponentByName is
    // stricter and throws for the same name.
    EXPECT_FALSE(CreateByName<Probe>("Picture"));
    EXPECT_FALSE(CreateByName("Nothing"));
    EXPECT_EQ(ClassNameOf(*probe), "Special");
    // Asking for the base class finds the derived component.
    EXPECT_EQ(GetComponentByName(object, "Probe"), probe);
    EXPECT_FALSE(GetComponentByName(object, "Lone"));

    const Ref<Component> lone = AddComponentByName(object, "Lone");
    EXPECT_EQ(CallByName(*lone, "Instance")->As<Ref<Component>>(), lone);
    EXPECT_EQ(CallByName(*lone, "Inherited")->As<int32_t>(), 11);
    EXPECT_THROW(AddComponentByName(object, "Picture"), ArgumentError);
}

TEST_F(ByName, MessagesPickTheOverloadThatFits) {
    EXPECT_TRUE(Tell(object, "Note", 4));
    // The double 5.0 is accepted where a whole number is wanted because nothing is lost; 0.5
    // further down is refused.
    EXPECT_TRUE(Tell(object, "Note", 5.0, "five"));
    EXPECT_TRUE(Tell(object, "Note", object));
    EXPECT_TRUE(Tell(object, "Whisper", "ignored"));
    EXPECT_FALSE(Tell(object, "Secret"));
    EXPECT_THAT(probe->heard, ElementsAre("4 none", "5 five", "Holder", "whisper"));
    EXPECT_EQ(CallByName(*probe, "Kind")->As<std::string>(), "special");

    // None of these three throws to the caller. A misfit argument and an exception from the method
    // itself both end up in the log, one entry for each message.
    Tell(object, "Note", 0.5);
    Tell(object, "Note", nullptr);
    Tell(object, "Fail");
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("does not take"), HasSubstr("does not take"), HasSubstr("it broke")));
}

TEST_F(ByName, MessagesReachActiveRelatives) {
    const Ref<SceneObject> child = SceneObject::Create("Child", object);
    const Ref<Probe> below = child->AddComponent<Probe>();
    // The audience includes the object the message starts from, so both the child and its parent
    // hear it. The second delivery passes over the child, which is hidden by then.
    Deliver(child, Audience::Ancestors, "Ping");
    child->SetActive(false);
    Deliver(object, Audience::Descendants, "Whisper");
    EXPECT_THAT(probe->heard, ElementsAre("ping", "whisper"));
    EXPECT_THAT(below->heard, ElementsAre("created ", "ping"));
}

TEST_F(ByName, MessagesFindTheComponentsThatCameAndMissThoseThatWent) {
    // Two of one kind, so that what one learns of its components could be taken for the other's.
    const Ref<SceneObject> first = SceneObject::Create("First");
    const Ref<SceneObject> second = SceneObject::Create("Second");
    for (const Ref<SceneObject>& each : {first, second}) each->AddComponent<Lone>();
    // These misses come first on purpose: an answer remembered from them would be wrong once a
    // probe joins the second object.
    EXPECT_FALSE(Tell(first, "Ping"));
    EXPECT_FALSE(Tell(second, "Ping"));

    const Ref<Probe> hearer = second->AddComponent<Probe>();
    EXPECT_TRUE(Tell(second, "Ping"));
    EXPECT_FALSE(Tell(first, "Ping"));
    EXPECT_FALSE(first->AnyComponentHasMethod("Ping"));
    EXPECT_TRUE(second->AnyComponentHasMethod("Ping"));
    EXPECT_TRUE(second->AnyComponentHasMethod("Inherited"));
    EXPECT_THAT(hearer->heard, ElementsAre("created ", "ping"));

    // The reverse case: after a hit, destroying the hearer must make the answer no again.
    DestroyNow(hearer);
    EXPECT_FALSE(second->AnyComponentHasMethod("Ping"));
    EXPECT_FALSE(Tell(second, "Ping"));
    const Ref<Probe> later = first->AddComponent<Special>();
    EXPECT_TRUE(Tell(first, "Ping"));
    EXPECT_THAT(later->heard, ElementsAre("created ", "ping"));
}

TEST_F(ByName, RoutinesAreStartedAndCallsWait) {
    Tell(object, "Count", 2);
    // Rings at 0.5 and then every second, so 1.7 seconds hold the calls at 0.5 and 1.5. The one
    // due at 2.5 is cancelled, which leaves two pings.
    CallLater(*probe, "Ping", 0.5f, 1);
    RunSeconds(1.7);
    EXPECT_TRUE(IsCallPending(*probe, "Ping"));
    CancelCall(*probe, "Ping");
    RunSeconds(2);
    EXPECT_THAT(probe->heard, ElementsAre("count", "count", "ping", "ping"));
}

TEST_F(ByName, HandlersRunPastAFailureAndOnceOnlyOnesLeave) {
    // The first handler fails and is logged, and the others still run. The second is marked to run
    // once and leaves the list, so two of the three remain.
    probe->onClick = {Handler(probe, "Missing"), Handler({probe, &Probe::Ping}, true), Handler(object, "Whisper")};
    Handler::RunAll(probe->onClick);
    EXPECT_THAT(probe->heard, ElementsAre("ping", "whisper"));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("has no reflected method Missing")));
    EXPECT_EQ(probe->onClick.Count(), 2);
}

TEST_F(ByName, DestructionBreaksCyclesThroughPrivateFields) {
    // The probe now refers to itself twice, through the held reference and through the callback.
    // Destruction has to drop both, which leaves the fixture's reference as the single one
    // counted.
    probe->Hold(probe);
    probe->onDone = {probe, &Probe::Ping};
    DestroyNow(object);
    RunFrames();
    EXPECT_EQ(probe.Identity()->ReferenceCount(), 1u);
}
