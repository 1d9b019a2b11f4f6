/*
 * Plays clips on one scene object and checks which of them begin and end, and in what order. Each
 * added clip gets an asset whose listener is copied into the behaviour that the player creates,
 * and that behaviour reports "+name" and "-name" to the fixture's list. The listener can also run
 * an effect, so a clip can act on the object during playback.
 */
#include "engine/animation/SequencePlayer.h"

#include "base/Format.h"
#include "engine/animation/AnimationClip.h"
#include "support/engine/SceneTest.h"

namespace {

using testing::ElementsAre;
using Hear = std::function<void(std::string_view)>;

struct Telling final : SequenceBehaviour {
    explicit Telling(Hear listener) : hear(std::move(listener)) {}
    void OnPlay() override { hear("+"); }
    void OnEnd() override { hear("-"); }

    Hear hear;
};

struct TellingAsset final : SequenceAsset {
    Ref<SequenceBehaviour> CreateBehaviour(const Ref<SceneObject>&) const override { return New<Telling>(hear); }

    Hear hear;
};

class SequencePlayerTest : public SceneTest {
protected:
    void Add(
        std::string name, float start, float duration, std::function<void()> effect = [] {}) {
        const auto asset = New<TellingAsset>();
        asset->hear = [=, this](std::string_view sign) {
            // The sign is recorded before the effect runs, and the effect runs at the clip's end
            // as well as at its start.
            heard.push_back(Format("{0}{1}", sign, name));
            effect();
        };
        player->clips.Add({start, duration, asset});
    }

    const Ref<SequencePlayer> player = SceneObject::Create("Path")->AddComponent<SequencePlayer>();
    std::vector<std::string> heard;
};

TEST_F(SequencePlayerTest, StartsMidwayAndMissesNoLaterClip) {
    const auto motion = New<SequenceMotion>();
    motion->clip = New<AnimationClip>();
    // Moves x by 2 a second. At 2.5 the clip, begun at 1, is 1.5 seconds in: x is 3. Its 3 seconds
    // end at 6, short of the last key's 8.
    motion->clip->tracks.Add({.property = "position", .times = {0, 4}, .values = {0, 0, 0, 8, 0, 0}});
    player->clips.Add({1, 3, motion});
    Add("late", 3.2f, 0.1f);
    Add("past", 0, 1);
    Add("now", 2, 1);
    player->initialTime = 2.5f;
    player->Play();
    EXPECT_FLOAT_EQ(player->GetTransform()->Position().x, 3);
    EXPECT_THAT(heard, ElementsAre("+now"));

    player->Advance(10);
    EXPECT_THAT(heard, ElementsAre("+now", "-now", "+late", "-late"));
    EXPECT_FLOAT_EQ(player->GetTransform()->Position().x, 6) << "where its stretch ends";
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SequencePlayerTest, AClipMayHideTheObject) {
    Add("long", 0, 9);
    Add("hider", 1, 1, [this] { player->Owner()->SetActive(false); });
    // Starts in the same second as "hider" but stands after it, so the object is already inactive
    // when its turn comes.
    Add("never", 1, 1);
    player->Play();
    RunSeconds(3);
    EXPECT_THAT(heard, ElementsAre("+long", "+hider", "-long", "-hider"));
}

}  // namespace
