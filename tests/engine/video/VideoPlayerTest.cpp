#include "engine/video/VideoPlayer.h"

#include "base/Files.h"
#include "engine/audio/AudioOutput.h"
#include "engine/render/Texture.h"
#include "support/base/ProcessUsage.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"
#include "support/engine/VideoFile.h"
#include "support/engine/WindowlessTest.h"

namespace {

using TestVideo::kSide;
using TestVideo::kSoundFrequency;
using TestVideo::WriteVideo;
using TestVideo::WriteVideoWithSilence;

class VideoPlayerTest : public SceneTest {
protected:
    VideoPlayerTest() {
        player->started += [this](const Ref<VideoPlayer>&) { ++starts; };
        player->endReached += [this](const Ref<VideoPlayer>&) { ++ends; };
    }

    Color Shown() const { return player->texture()->GetPixel(kSide / 2, kSide / 2); }

    TemporaryFolder folder;
    Ref<VideoPlayer> player = SceneObject::Create("Screen")->AddComponent<VideoPlayer>();
    int starts = 0;
    int ends = 0;
};

TEST_F(VideoPlayerTest, ShowsEachPictureInItsTimeAndEndsOnce) {
    WriteVideo(folder.Path() / "clip.avi");
    player->url = (folder.Path() / "clip.avi").string();
    player->Play();
    EXPECT_FALSE(player->texture());
    RunFrames();
    ASSERT_EQ(starts, 1);
    ASSERT_EQ(player->texture()->Width(), kSide);
    EXPECT_GT(Shown().r, 0.8f);
    EXPECT_LT(Shown().b, 0.2f);

    RunSeconds(0.7);
    EXPECT_LT(Shown().r, 0.2f);
    EXPECT_GT(Shown().b, 0.8f);
    EXPECT_EQ(ends, 0);
    RunSeconds(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    RunSeconds(0.5);
    EXPECT_EQ(std::pair(starts, ends), std::pair(1, 1));
}

/// The picture shown is the one whose time it is, also when the frames come more slowly than the pictures: the
/// worker that decodes the next has it ready for the frame that shows it.
TEST_F(VideoPlayerTest, ThePictureShownIsTheOneOfThePlayersTimeAtAnyFrameRate) {
    WriteVideo(folder.Path() / "clip.avi");
    player->url = (folder.Path() / "clip.avi").string();
    for (const double frameSeconds : {0.03, 0.15, 0.2, 0.3}) {
        SCOPED_TRACE(frameSeconds);
        starts = ends = 0;
        player->Play();
        RunFrames(1, frameSeconds);
        ASSERT_EQ(starts, 1);
        for (int32_t frame = 0; ends == 0 && frame < 100; ++frame) {
            const double time = player->time();
            // The second half is blue.
            if (std::abs(time - 0.5) > 0.01) EXPECT_EQ(Shown().b > 0.8f, time > 0.5) << "at " << time << " seconds";
            RunFrames(1, frameSeconds);
        }
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(VideoPlayerTest, AFileThatCannotBePlayedEndsAtTheNextFrame) {
    Files::WriteText(folder.Path() / "broken.mp4", "not a video at all");
    for (const std::string name : {"missing.mp4", "broken.mp4"}) {
        ends = 0;
        player->url = (folder.Path() / name).string();
        player->Play();
        EXPECT_EQ(ends, 0) << "never inside the call";
        RunFrames(2);
        EXPECT_EQ(ends, 1) << name;
        EXPECT_THAT(log.Take(), testing::ElementsAre(testing::HasSubstr("cannot be played"))) << name;
    }
    EXPECT_EQ(starts, 0);
}

TEST_F(VideoPlayerTest, AStopEndsWithoutTheEndNotice) {
    WriteVideo(folder.Path() / "clip.avi");
    player->url = (folder.Path() / "clip.avi").string();
    player->Play();
    RunFrames(3);
    player->Stop();
    RunSeconds(2);
    EXPECT_EQ(std::pair(starts, ends), std::pair(1, 0));
}

TEST_F(VideoPlayerTest, AListenerMayStopThePlayerAtTheStart) {
    WriteVideo(folder.Path() / "clip.avi");
    player->url = (folder.Path() / "clip.avi").string();
    player->started += [](const Ref<VideoPlayer>& self) { self->Stop(); };
    player->Play();
    RunFrames(2);
    EXPECT_FALSE(player->IsPlaying());
    RunSeconds(2);
    EXPECT_EQ(std::pair(starts, ends), std::pair(1, 0));
}

/// Makes the header of a file written by `WriteVideo` tell another frequency of its sound than the samples have.
void ClaimFrequency(const std::filesystem::path& path, uint32_t frequency) {
    std::string bytes = Files::ReadText(path);
    // The sound's format: PCM, two channels, then the frequency, all little-endian.
    const std::string format("\x01\x00\x02\x00\x44\xAC\x00\x00", 8);
    const size_t at = bytes.find(format);
    ASSERT_NE(at, std::string::npos);
    for (size_t k = 0; k < 4; ++k) bytes[at + 4 + k] = static_cast<char>(frequency >> (8 * k));
    Files::WriteText(path, bytes);
}

/// A movie's file is read a piece at a time as the pictures need it, and its sound decoded as they play: however
/// large the file or long the track, what the playback has read and holds halfway through is that of half a second,
/// and it reads no further than the streams go.
TEST_F(VideoPlayerTest, ReadsAndDecodesNoMoreThanThePicturesNeed) {
    constexpr uint64_t kMostReadHalfway = 2 << 20;
    constexpr uint64_t kMostHeld = 24 << 20;
    constexpr uint64_t kMostRead = 64 << 20;
    std::vector<int16_t> minute(size_t{kSoundFrequency} * 2 * 60);
    WriteVideo(folder.Path() / "gap.avi", minute);
    // What lies past the streams is a gap, which takes no room on the disk.
    std::filesystem::resize_file(folder.Path() / "gap.avi", uint64_t{1} << 30);
    WriteVideo(folder.Path() / "minute.avi", minute);
    // Four hours of silence, which decode to 230 MB.
    WriteVideoWithSilence(folder.Path() / "hours.mkv", 4 * 3600, 8000);
    // A minute of sound whose header claims ten thousand times its frequency, so that a moment of it is most of it.
    WriteVideo(folder.Path() / "fast.avi", minute);
    ClaimFrequency(folder.Path() / "fast.avi", kSoundFrequency * 10000);
    for (const std::string name : {"gap.avi", "minute.avi", "hours.mkv", "fast.avi"}) {
        const uint64_t read = ProcessUsage::BytesRead();
        const uint64_t held = ProcessUsage::ResidentBytes();
        starts = ends = 0;
        player->url = (folder.Path() / name).string();
        player->Play();
        RunSeconds(0.5);
        ASSERT_EQ(starts, 1) << name;
        EXPECT_LT(ProcessUsage::BytesRead() - read, kMostReadHalfway) << name;
        EXPECT_LT(ProcessUsage::ResidentBytes(), held + kMostHeld) << name;
        RunSeconds(1);
        EXPECT_EQ(ends, 1) << name;
        EXPECT_LT(ProcessUsage::BytesRead() - read, kMostRead) << name;
    }
}

/// Pictures and sound are read and decoded on workers, up to the end of the file: the main thread, which draws every
/// frame, reads none of it, nor of a gap past the streams, and what it shows is the same.
TEST_F(VideoPlayerTest, TheMainThreadReadsNothingOfTheFile) {
    constexpr uint64_t kMostReadHere = 16 << 10;
    // Its sound ends with the pictures.
    WriteVideo(folder.Path() / "gap.avi", std::vector<int16_t>(size_t{kSoundFrequency} * 2));
    std::filesystem::resize_file(folder.Path() / "gap.avi", uint64_t{1} << 30);
    const uint64_t read = ProcessUsage::BytesReadHere();
    player->url = (folder.Path() / "gap.avi").string();
    player->Play();
    RunFrames();
    ASSERT_EQ(starts, 1);
    EXPECT_GT(Shown().r, 0.8f);
    RunSeconds(0.9);
    EXPECT_GT(Shown().b, 0.8f);
    EXPECT_EQ(ends, 0);
    RunSeconds(0.3);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(Shown().b, 0.8f) << "the last picture stays";
    EXPECT_LT(ProcessUsage::BytesReadHere() - read, kMostReadHere);
}

/// The movie's sound as it reaches the output, recorded frame by frame.
class VideoSoundTest : public WindowlessTest {
protected:
    static constexpr int32_t kFramePairs = static_cast<int32_t>(kFrameSeconds * kSoundFrequency);
    /// A second and a half, longer than the pictures: a tone on the left, and a lower and softer one on the right.
    static constexpr size_t kTrackPairs = kSoundFrequency * 3 / 2;
    /// What the output adds to silence.
    static constexpr int32_t kDither = 2;
    /// Some milliseconds of the device's own.
    static constexpr size_t kMostLag = 256;

    VideoSoundTest() {
        options.sound = AudioOutput::Mode::Recorded;
        for (size_t pair = 0; pair < kTrackPairs; ++pair) {
            const float seconds = static_cast<float>(pair) / kSoundFrequency;
            track.push_back(static_cast<int16_t>(8000 * std::sin(2 * kPi * 440 * seconds)));
            track.push_back(static_cast<int16_t>(5000 * std::sin(2 * kPi * 330 * seconds)));
        }
    }

    void SetUp() override {
        WindowlessTest::SetUp();
        WriteVideo(folder.Path() / "clip.avi", track);
        player = SceneObject::Create("Screen")->AddComponent<VideoPlayer>();
        player->url = (folder.Path() / "clip.avi").string();
        player->started += [this](const Ref<VideoPlayer>&) { firstPicture = heard.size(); };
        player->endReached += [this](const Ref<VideoPlayer>&) { ++ends; };
    }

    /// Runs frames, and keeps what the output played in each.
    void Play(int32_t frames) {
        for (; frames > 0; --frames) {
            RunFrames();
            const std::vector<int16_t> samples = AudioOutput::Record(kFramePairs);
            heard.insert(heard.end(), samples.begin(), samples.end());
        }
    }

    /// The first sample from `from` on that is more than dither, or the end.
    size_t FirstSound(size_t from = 0) const {
        for (size_t index = from; index < heard.size(); ++index)
            if (std::abs(heard[index]) > kDither) return index;
        return heard.size();
    }

    /// The pairs by which the device's mixing delays what it plays after the first picture, within `kMostLag`: those
    /// after which the heard sound is most like the track. Fails the test when none is.
    size_t DeviceLag() const {
        for (size_t lag = 0; lag <= kMostLag; ++lag)
            if (MostDifference(firstPicture + 2 * lag, kSoundFrequency / 10) <= kDither) return lag;
        ADD_FAILURE() << "the track is not heard after the first picture";
        return 0;
    }

    /// The largest difference between what was heard from `start` on and the track from the pair `from`, over `pairs`.
    int32_t MostDifference(size_t start, size_t pairs, size_t from = 0) const {
        int32_t most = 0;
        for (size_t index = 0; index < pairs * 2; ++index)
            most = std::max(most, std::abs(heard.at(start + index) - track.at(2 * from + index)));
        return most;
    }

    TemporaryFolder folder;
    std::vector<int16_t> track;
    Ref<VideoPlayer> player;
    std::vector<int16_t> heard;
    /// Where in `heard` the frame of the first picture ends.
    size_t firstPicture = 0;
    int ends = 0;
};

TEST_F(VideoSoundTest, TheTrackPlaysFromTheFirstPictureToTheLast) {
    Play(5);
    player->Play();
    Play(70);
    ASSERT_GT(firstPicture, 0u);
    EXPECT_GE(FirstSound(), firstPicture) << "nothing is heard before the first picture";
    const size_t lag = DeviceLag();
    EXPECT_LE(FirstSound(), firstPicture + 2 * (lag + 1)) << "the track begins with a silent pair";
    // The pictures last a second; what the track holds beyond that is not heard.
    EXPECT_LE(MostDifference(firstPicture + 2 * lag, kSoundFrequency - kFramePairs), kDither);
    EXPECT_EQ(ends, 1);
    // The last picture's time is up within a frame, and the sound stops in that frame.
    const size_t end = firstPicture + 2 * (kSoundFrequency + kFramePairs + lag);
    EXPECT_EQ(FirstSound(end), heard.size()) << "the sound stops with the last picture";
}

TEST_F(VideoSoundTest, AStopEndsTheSoundAndTheVolumeScalesIt) {
    AudioOutput::SetVolume(0.5f);
    player->Play();
    Play(10);
    const size_t half = 2 * kFramePairs;
    int32_t loudest = 0;
    for (size_t index = firstPicture; index < firstPicture + half; ++index)
        loudest = std::max<int32_t>(loudest, std::abs(heard[index]));
    EXPECT_NEAR(loudest, 4000, 100);
    player->Stop();
    const size_t stopped = heard.size();
    Play(10);
    EXPECT_EQ(FirstSound(stopped + 2 * kFramePairs), heard.size()) << "silent from the frame after the stop";
    EXPECT_EQ(ends, 0);
    AudioOutput::SetVolume(1);
}

TEST_F(VideoSoundTest, AfterALongFrameTheSoundIsBackInStepWithThePictures) {
    player->Play();
    Play(10);
    engine->Step(0.3);
    const size_t after = heard.size();
    const auto from = static_cast<size_t>(std::lround(player->time() * kSoundFrequency));
    Play(10);
    size_t lag = 0;
    while (lag <= kMostLag && MostDifference(after + 2 * lag, kSoundFrequency / 10, from) > kDither) ++lag;
    EXPECT_LE(lag, kMostLag) << "the track is heard from the pictures' time on";
}

TEST_F(VideoSoundTest, ATrackShorterThanThePicturesLeavesTheRestSilent) {
    // A third of a second of the track under a second of pictures.
    const size_t pairs = kSoundFrequency / 3;
    WriteVideo(folder.Path() / "short.avi", std::span(track).first(2 * pairs));
    player->url = (folder.Path() / "short.avi").string();
    Play(5);
    player->Play();
    Play(20);
    ASSERT_GT(firstPicture, 0u);
    const size_t lag = DeviceLag();
    EXPECT_LE(MostDifference(firstPicture + 2 * lag, pairs - kFramePairs), kDither);
    EXPECT_EQ(FirstSound(firstPicture + 2 * (pairs + lag + 1)), heard.size()) << "silent once the track is over";
    EXPECT_EQ(ends, 0) << "the pictures go on";
    Play(50);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoSoundTest, ACutFileEndsOnceWhereverItIsCut) {
    const uintmax_t whole = std::filesystem::file_size(folder.Path() / "clip.avi");
    for (const uintmax_t kept : {whole / 8, whole / 2, whole - 1}) {
        std::filesystem::copy_file(folder.Path() / "clip.avi", folder.Path() / "cut.avi",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(folder.Path() / "cut.avi", kept);
        ends = 0;
        player->url = (folder.Path() / "cut.avi").string();
        player->Play();
        Play(70);
        EXPECT_EQ(ends, 1) << kept;
        EXPECT_FALSE(player->IsPlaying()) << kept;
    }
    log.Take();
}

TEST_F(VideoSoundTest, AMovieWithoutSoundPlaysSilently) {
    WriteVideo(folder.Path() / "silent.avi");
    player->url = (folder.Path() / "silent.avi").string();
    player->Play();
    Play(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(FirstSound(), heard.size());
    EXPECT_THAT(log.Take(LogLevel::Info), testing::Contains(testing::HasSubstr("plays without sound")));
}

}  // namespace
