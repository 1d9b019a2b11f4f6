#include "engine/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "base/Files.h"
#include "engine/render/Texture.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"

namespace {

constexpr int kSide = 32;
constexpr int kFramesPerSecond = 10;

/// A YUV colour of a picture.
struct Shade {
    uint8_t y, u, v;
};
constexpr Shade kRed{76, 84, 255};
constexpr Shade kBlue{29, 255, 107};

/// Writes a second of pictures: red for the first half, blue for the second.
void WriteVideo(const std::filesystem::path& path) {
    AVFormatContext* container = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&container, nullptr, "avi", path.c_str()), 0);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    ASSERT_TRUE(codec);
    AVStream* stream = avformat_new_stream(container, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = kSide;
    encoder->height = kSide;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = {1, kFramesPerSecond};
    encoder->framerate = {kFramesPerSecond, 1};
    ASSERT_GE(avcodec_open2(encoder, codec, nullptr), 0);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    stream->time_base = encoder->time_base;
    ASSERT_GE(avio_open(&container->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
    ASSERT_GE(avformat_write_header(container, nullptr), 0);

    AVFrame* frame = av_frame_alloc();
    frame->format = encoder->pix_fmt;
    frame->width = kSide;
    frame->height = kSide;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) >= 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(container, packet);
        }
    };
    for (int index = 0; index < kFramesPerSecond; ++index) {
        const Shade shade = index < kFramesPerSecond / 2 ? kRed : kBlue;
        av_frame_make_writable(frame);
        for (int row = 0; row < kSide; ++row) std::memset(frame->data[0] + row * frame->linesize[0], shade.y, kSide);
        for (int row = 0; row < kSide / 2; ++row) {
            std::memset(frame->data[1] + row * frame->linesize[1], shade.u, kSide / 2);
            std::memset(frame->data[2] + row * frame->linesize[2], shade.v, kSide / 2);
        }
        frame->pts = index;
        avcodec_send_frame(encoder, frame);
        drain();
    }
    avcodec_send_frame(encoder, nullptr);
    drain();
    av_write_trailer(container);
    avio_closep(&container->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(container);
}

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
