/*
 * Plays sounds from a small table and checks which ones are let in, how they fade and end, and how
 * their objects return to the pool. Play gives an id, or 0 when the sound is refused, and
 * GetAudioObj turns an id into its object for as long as the manager lists it. Clips load over
 * several frames, so tests run frames until a sound is heard. The manager is a singleton, while
 * the pool is created anew by the fixture.
 */
#include "map/audio/AudioManager.h"

#include "app/SettingManager.h"
#include "base/Text.h"
#include "engine/audio/AudioSource.h"
#include "map/audio/AudioObjManager.h"
#include "map/audio/AutoPlayAudio.h"
#include "support/game/AssetLayers.h"

namespace {

using enum KE_AUDIO_PLAYTYPE;
using testing::ElementsAre;

// The values are the row ids of the table below, 1 to 8, so the order here has to follow the rows.
enum Sound { kTune = 1, kOtherTune, kQuietTune, kSwing, kRain, kStorm, kSpeech, kBroken };

// Commas stand for the tabs of the real format and are replaced in SetUp. Rows may end early,
// which leaves the remaining columns unset. Row 8 names an asset that its bundle does not hold.
constexpr std::string_view kTable =
    "Id,Type,Priority,Loop,AssetBundleName,EffectName,FadeIn,FadeOut,Protect,FadeSpeed\n-\n"
    "1,bgm,5,1,audio/theme,Theme,1,1,0,4\n2,bgm,5,1,audio/theme,Theme\n3,bgm,1,1,audio/theme,Theme\n"
    "4,skill,0,0,audio/swing,Swing\n5,weather,0,1,audio/theme,Theme,0,0,1\n6,weather,9,1,audio/theme,Theme,0,0,1\n"
    "7,npctalk,0,0,audio/chime,Chime\n8,bgm,9,1,audio/chime,Missing,1,1\n704,playertalk\n";

class Sounds : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        audio.OnLoadConfig("audio", AsBytes(Text::Replace(kTable, ",", "\t")));
        pool = SceneObject::Create("AudioObjMgr")->AddComponent<AudioObjManager>();
        // The mixer groups arrive some frames after the pool is created, and the tests read them
        // at once.
        ASSERT_TRUE(RunUntil([&] {
            return pool->GetAudioMixGroup(emAUDIO_PLAYTYPE_BGM) && pool->GetAudioMixGroup(emAUDIO_PLAYTYPE_NPCTALK);
        }));
    }

    Ref<AudioObj> Heard(int32_t sound) {
        const Ref<AudioObj> object = audio.GetAudioObj(audio.Play(sound));
        EXPECT_TRUE(RunUntil([&] { return object->IsPlaying(); }));
        return object;
    }

    AudioManager& audio = AudioManager::Instance();
    Ref<AudioObjManager> pool;
};

TEST_F(Sounds, EachTypeHasItsRule) {
    const uint32_t tune = audio.Play(kTune);
    // The ids are unsigned, so a sum of 0 stands for three refusals: the tune that is already
    // playing, one of priority 1 against 5, and an id without a row. An equal priority, as in the
    // next line, replaces the running tune.
    EXPECT_EQ(audio.Play(kTune) + audio.Play(kQuietTune) + audio.Play(99), 0u);
    EXPECT_NE(audio.Play(kOtherTune), 0u);
    EXPECT_FALSE(audio.GetAudioObj(tune));

    // Six swings may sound at once and the seventh is refused. Passing a type overrides the one in
    // the table, so the player's own swing is let in beyond the six and outlives the stop of the
    // others.
    for (int32_t count = 1; count <= 7; ++count) EXPECT_EQ(audio.Play(kSwing) != 0, count <= 6);
    const uint32_t own = audio.Play(kSwing, emAUDIO_PLAYTYPE_SKILL_SELF);
    audio.StopPlayType(emAUDIO_PLAYTYPE_SKILL);
    EXPECT_TRUE(audio.GetAudioObj(own));

    Heard(kRain);
    // Refused although its priority is 9 against 0: for weather the running sound stays.
    EXPECT_EQ(audio.Play(kStorm), 0u);

    // 8000 samples at 8000 Hz make one second, long enough for the first message to be still
    // running when the second replaces it.
    const auto voice = New<AudioClip>(std::vector<int16_t>(8000), 1, 8000);
    const uint32_t first = audio.PlayChat(voice);
    const uint32_t second = audio.PlayChat(voice);
    EXPECT_TRUE(!audio.GetAudioObj(first) && audio.GetAudioObj(second)->IsPlaying());

    // Talk in a cut scene is left out when the talk types are stopped together; the chat message
    // is not.
    const uint32_t cutScene = audio.Play(kSpeech, emAUDIO_PLAYTYPE_CUTSCENETALK);
    audio.StopAllTalkType();
    EXPECT_TRUE(audio.GetAudioObj(cutScene) && !audio.GetAudioObj(second));
}

TEST_F(Sounds, FadeEndAndReturnToThePool) {
    const Ref<AudioObj> tune = Heard(kTune);
    const Ref<AudioSource> source = tune->GetComponent<AudioSource>();
    EXPECT_EQ(source->output->Path(), "Master/Bgm");
    RunSeconds(2);
    EXPECT_NEAR(source->volume, 0.905f, 0.005f);
    audio.StopByTemplateId(kTune);
    // During the fade-out of one second the object still plays, but its id is already gone from
    // the manager. Only afterwards is the object switched off and free for the pool.
    EXPECT_TRUE(tune->IsPlaying() && !audio.GetAudioObj(tune->id));
    RunSeconds(1);
    EXPECT_FALSE(tune->Owner()->Active());

    // The pool hands out the same object for another sound. The swing does not loop, and its id
    // stays valid until about one second after the end of the clip: still there at 0.9, gone at
    // 1.1.
    EXPECT_EQ(Heard(kSwing), tune);
    RunSeconds(static_cast<double>(source->clip->Length()) + 0.9);
    EXPECT_TRUE(audio.GetAudioObj(tune->id));
    RunSeconds(0.2);
    EXPECT_FALSE(audio.GetAudioObj(tune->id));
}

TEST_F(Sounds, AClipThatFailsFreesItsPlace) {
    ExpectError("not find res:Missing");
    ExpectError("Load AudioClip Failed!");
    const Ref<AudioObj> broken = audio.GetAudioObj(audio.Play(kBroken));
    ASSERT_TRUE(RunUntil([&] { return !broken->Owner()->Active(); }));
    // The tune has priority 1 and the broken one 9, so it could not start if the failed sound
    // still held the place.
    EXPECT_EQ(Heard(kQuietTune), broken);
}

TEST_F(Sounds, TheTableEndsAtABadId) {
    // An unknown type is logged and its row kept, while an id of 0 ends the reading, so row 21 is
    // never reached.
    audio.OnLoadConfig("audio", AsBytes("Id\tType\n-\n20\thum\n0\tui\n21\tui\n"));
    EXPECT_THAT(log.Take(), ElementsAre("Audio: Type is unValid! id = 20", "Audio: Id <= 0!"));
    KAUDIO_DATA row;
    EXPECT_TRUE(audio.TryGeAudioData(20, row));
    EXPECT_FALSE(audio.TryGeAudioData(21, row));
}

TEST_F(Sounds, TheSettingsReachTheMixer) {
    const Ref<AudioMixer> mixer = pool->GetAudioMixGroup(emAUDIO_PLAYTYPE_BGM)->Mixer();
    // The first parameter rises with the slider, -60, -6, 0. The second does not follow it: -70,
    // -14, then down to -20.
    for (const auto& [slider, level, send] : {std::tuple(0.0f, -60, -70), {0.9f, -6, -14}, {0.99f, 0, -20}}) {
        SettingManager::Instance().SetSoundVolume(slider);
        EXPECT_EQ(mixer->Parameter("SoundVolume"), level);
        EXPECT_EQ(mixer->Parameter("TalkSengNpcBgmVolume"), send);
    }
}

TEST_F(Sounds, SceneryRepeatsItsSound) {
    const auto bell = New<AutoPlayAudio>();
    bell->AudioId = kSwing;
    bell->EnableIntervalPlay = true;
    // Equal bounds leave nothing to chance: the pause is exactly 2 seconds.
    bell->MinInterval = bell->MaxInterval = 2;
    SceneObject::Create("Bell")->Attach(bell);
    RunSeconds(5);
    // The next free id is 4 after three plays, which fall at about 0, 2 and 4 seconds.
    EXPECT_EQ(audio.GenID(), 4u);
}

}  // namespace
