#include "engine/video/VideoPlayer.h"

#include "base/Files.h"
#include "engine/render/Texture.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"
#include "support/engine/VideoFile.h"

namespace {

using TestVideo::kSide;
using TestVideo::WriteVideo;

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

}  // namespace
