#include "app/SettingManager.h"
#include "assets/GlobalPath.h"
#include "base/Files.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoPlayer.h"
#include "map/audio/AudioManager.h"
#include "map/audio/AudioSetting.h"
#include "support/game/PlayTest.h"
#include "tasks/cutscene/ActionNodesWindows.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tasks/windows/PlayCG.h"

namespace {

/// The sample's movie with its sound, as the output plays it.
class MovieJourney : public PlayTest {
protected:
    static constexpr int32_t kFramePairs = static_cast<int32_t>(kFrameSeconds * AudioOutput::kRecordedFrequency);
    /// What the output adds to silence, and to what it scales.
    static constexpr int32_t kDither = 2;
    /// Some milliseconds of the device's own mixing.
    static constexpr size_t kMostLag = 256;
    /// The pictures' length; the track lasts a little longer.
    static constexpr int32_t kMovieSeconds = 4;

    MovieJourney() { options.sound = AudioOutput::Mode::Recorded; }

    /// Runs frames, and keeps what the output played in each.
    void Listen(int32_t frames = 1) {
        for (; frames > 0; --frames) {
            RunFrames();
            const std::vector<int16_t> samples = AudioOutput::Record(kFramePairs);
            heard.insert(heard.end(), samples.begin(), samples.end());
        }
    }

    /// Listens until `condition` holds, and gives where in `heard` the frame in which it came to hold begins.
    size_t ListenUntil(std::string_view what, const std::function<bool()>& condition, int32_t frames = 1000) {
        size_t start = heard.size();
        for (; frames > 0 && !condition(); --frames) {
            start = heard.size();
            Listen();
        }
        if (!condition()) ADD_FAILURE() << "no " << what;
        return start;
    }

    /// The map's music fades when a movie starts; without it, and with the sounds turned down, only the movie is heard.
    /// The sounds go down by the settings' slider. The music keeps its level for the movie, so no slider stops the
    /// map's tune: that is done in code.
    void SilenceTheMap() {
        TurnDownBySettings({"Sound"});
        AudioManager::Instance().StopPlayType(KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_BGM);
        Listen(100);
        heard.clear();
        Listen(10);

        ASSERT_LE(Loudest(0, heard.size()), kDither) << "the world is silent";
    }

    int32_t Loudest(size_t from, size_t to) const {
        int32_t loudest = 0;
        for (size_t index = from; index < to; ++index) loudest = std::max<int32_t>(loudest, std::abs(heard.at(index)));
        return loudest;
    }

    /// The largest difference between what was heard from `start` on and the track, scaled by `gain`, from `from` on.
    int32_t MostDifference(size_t start, size_t from, size_t count, float gain) const {
        int32_t most = 0;
        for (size_t index = 0; index < count; ++index) {
            const auto expected = static_cast<int32_t>(std::lround(static_cast<float>(track.at(from + index)) * gain));
            most = std::max(most, std::abs(heard.at(start + index) - expected));
        }
        return most;
    }

    /// The pairs by which the device's mixing delays the sound after the frame of the first picture: those after which
    /// the heard sound is most like the track.
    size_t DeviceLag(size_t firstPicture, float gain) const {
        for (size_t lag = 0; lag <= kMostLag; ++lag)
            if (MostDifference(firstPicture + 2 * lag, 0, AudioOutput::kRecordedFrequency / 5, gain) <= kDither)
                return lag;
        ADD_FAILURE() << "the track is not heard after the first picture";
        return 0;
    }

    /// The movie's sound track, as decoded from its file.
    static std::vector<int16_t> DecodedTrack() {
        std::string path;
        uint64_t offset = 0;
        EXPECT_TRUE(ZebPack::GlobalPath::GetBundlePathConsiderPatch("Movie/Dawn.mp4", path, offset));
        AudioSamples sound = AudioClip::DecodeSamples(Files::ReadText(path));
        EXPECT_EQ(std::pair(sound.channels, sound.frequency), std::pair(2, AudioOutput::kRecordedFrequency));
        return std::move(sound.samples);
    }

    static float MovieGain() { return MovieSoundOutput()->Gain() * AudioOutput::Volume(); }

    std::vector<int16_t> heard;
    std::vector<int16_t> track;
};

JOURNEY(MovieJourney, MovieSound) {
    EnterWorld();
    AwaitEntryEnd();
    track = DecodedTrack();
    SilenceTheMap();

    // The cut scene's movie, on its overlay, with its sound at the music's level, to its end.
    // No task of the sample plays this cut scene: it is played as a task's target would play it.
    CutSceneMgr::Instance().PlayCutScene("cutscene/dawn", "Dawn");
    Ref<VideoPlayer> player;
    const size_t first = ListenUntil("the first picture", [&] {
        const Ref<CutScene> scene = CutSceneMgr::Instance().GetCurrCutScene();
        if (scene) player = scene->Owner()->GetComponentInChildren<VideoPlayer>();
        return player && player->texture();
    });
    EXPECT_LE(Loudest(0, first), kDither) << "nothing is heard before the first picture";
    const float musicGain = MovieGain();
    EXPECT_NEAR(musicGain, 0.5f, 0.01f) << "the music's setting, 0.9 of its range, is 6 dB down";
    Listen(50);
    const size_t lag = DeviceLag(first, musicGain);
    TakePicture("movie-cutscene");
    const size_t end = ListenUntil(
        "the end of the cut scene", [] { return !CutSceneMgr::Instance().IsPlaying(); }, 400);
    EXPECT_NEAR(static_cast<double>(end - first) / 2 / AudioOutput::kRecordedFrequency, kMovieSeconds, 0.05);
    // Then the map's music comes back.
    const size_t pictures = 2 * AudioOutput::kRecordedFrequency * kMovieSeconds;
    EXPECT_LE(MostDifference(first + 2 * lag, 0, pictures, musicGain), kDither)
        << "the samples that reach the output are the track's, from the first picture to the last";

    // The old form, full screen: a touch ends the movie, and its sound in that frame. The master volume scales it.
    SilenceTheMap();
    // The master volume as an earlier run kept it, and a full-screen movie as a start-up scene would hold one, which
    // the sample's has not.
    SettingManager::Instance().SetMasterVolume(0.9f);
    const auto cg = SceneObject::Create("Intro")->AddComponent<PlayCG>();
    cg->CGName = "Dawn";
    const size_t shown = ListenUntil("the full-screen movie", [&] {
        return cg->Screen() && cg->Screen()->GetComponentInChildren<VideoPlayer>()->texture();
    });
    EXPECT_LE(Loudest(0, shown), kDither);
    const float masterGain = MovieGain();
    EXPECT_NEAR(masterGain, 0.25f, 0.01f);
    Listen(60);
    const size_t cgLag = DeviceLag(shown, masterGain);
    const Ref<Texture> shot = TakePicture("movie-full-screen");
    const Ref<Texture> picture = cg->Screen()->GetComponentInChildren<VideoPlayer>()->texture();
    for (const auto& [x, movieX] : {std::pair(0, 0), std::pair(shot->Width() - 1, picture->Width() - 1)}) {
        const Color edge = shot->GetPixel(x, shot->Height() / 2);
        const Color movieEdge = picture->GetPixel(movieX, picture->Height() / 2);
        EXPECT_NEAR(glm::distance(glm::vec3(edge.r, edge.g, edge.b), glm::vec3(movieEdge.r, movieEdge.g, movieEdge.b)),
                    0, 0.05f)
            << "the movie fills the screen, at x " << x;
    }
    bool over = false;
    cg->OnVideosOver = [&] { over = true; };
    const size_t touched = heard.size();
    Tap(cg->Screen());
    Listen(5);
    EXPECT_LE(MostDifference(shown + 2 * cgLag, 0, touched - shown - 2 * kFramePairs, masterGain), kDither);
    EXPECT_LE(Loudest(touched + 2 * (kFramePairs + cgLag), heard.size()), kDither) << "the touch ends the sound";
    EXPECT_FALSE(cg->Screen());
    EXPECT_TRUE(over);
}

}  // namespace
