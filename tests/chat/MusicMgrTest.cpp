/*
 * Drives the shared music player inside a windowless client, with a channel that turns searches
 * and downloads into requests for files of a test folder. A test writes an answer file, calls the
 * player and runs frames until the outcome shows. Listeners set up in the fixture turn the
 * player's messages into one list of strings, so what was announced is checked together with its
 * order. Start has to come before a use of the player, since it builds the client and hands over
 * the channel.
 */
#include <gmock/gmock.h>

#include "app/GameClient.h"
#include "base/Files.h"
#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "chat/music/MusicBase.h"
#include "chat/music/MusicMgr.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/web/WebRequest.h"
#include "support/engine/WindowlessTest.h"
#include "ui/UIEvents.h"

using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::IsEmpty;
namespace Keys = MessengerKeyDefine;

namespace {

// The sv suffix takes the length from the literal itself, so the zero bytes inside it are kept. A
// view made from a plain pointer would end at the first of them, after five bytes.
constexpr std::string_view kWave =
    "RIFF\x2C\0\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x40\x1F\0\0\0\x7D\0\0\4\0\x10\0data\x08\0\0\0\1\0\2\0\xFF\x7F\0\x80"sv;

/// Answers from files of the test's own folder: a search for "x" from "x.search", song n from "n.bin".
class FileChannel final : public MusicBase {
public:
    std::filesystem::path folder;
    bool makesRequests = true;

    // The three numbers play no part, so searches for one text read the same file whatever their
    // page. A text without a file gives a request that fails.
    Ref<WebRequest> GetSearchRequest(const std::string& content, int32_t, int32_t, int32_t) override {
        if (!makesRequests) return nullptr;
        return WebRequest::Get((folder / (content + ".search")).string());
    }
    // An answer of "3,4" gives songs 3 and 4. std::stoi throws on text that does not start with a
    // number, so an answer file holds numbers parted by commas.
    List<MusicInfo> ParseSearchResult(ByteView data) override {
        List<MusicInfo> musics;
        for (const std::string& id : Text::Split(AsText(data), ',')) musics.Add(Song(std::stoi(id)));
        return musics;
    }
    Ref<WebRequest> GetDownloadRequest(const MusicInfo& music) override {
        if (!makesRequests) return nullptr;
        return WebRequest::Download((folder / (std::to_string(music.MusicId) + ".bin")).string(), music.DownloadPath());
    }
    std::string GetChannelName() override { return "Files"; }

    // The id alone decides the fields, so a test can build a song anew and ask for the file that
    // the player stored for an earlier copy.
    static MusicInfo Song(int32_t id) {
        MusicInfo music;
        music.MusicId = id;
        music.MusicName = "歌" + std::to_string(id);
        music.Artist = "人";
        music.ChannelName = "Files";
        return music;
    }
};

class MusicMgrTest : public WindowlessTest {
protected:
    void SetUp() override {
        WindowlessTest::SetUp();
        StringsMgr::OnLoadConfig("stringtable", AsBytes("key\tvalue\nVoiceMusicDownloadFailed\t{0}下載失敗\n"
                                                        "VoiceMusicPlayFaild\t{0}的{1}無法播放\n"));
        channel->folder = dataFolder.Path() / "answers";
        // The state arrives as a number: in the tests below 1 goes with waiting for a download and
        // 3 with a pause.
        Messenger<int32_t>::AddListener(Keys::Key_VoiceMusicPlayState,
                                        [this](int32_t state) { events.push_back(Format("state {0}", state)); });
        Messenger<std::string>::AddListener(Keys::Key_PushScreenTips,
                                            [this](const std::string& tip) { events.push_back("tip " + tip); });
        Messenger<>::AddListener(Keys::Key_MusicSearchResult, [this] { events.push_back("searched"); });
        Messenger<>::AddListener(Keys::Key_MusicPlayListUpdated, [this] { events.push_back("list"); });
    }

    void TearDown() override {
        if (root) DestroyNow(root);
        RunFrames();
        WindowlessTest::TearDown();
    }

    /// As the first use in a running client: beneath the root client object, which lives on.
    MusicMgr& Start() {
        if (!root) {
            ExpectError("The reference to GameInit is empty");
            root = SceneObject::Create("GameClient");
            root->AddComponent<GameClient>();
            RunFrames();
        }
        // The first use also reads the saved play list and the last song played, so a test that
        // needs them stores them before calling Start.
        MusicMgr& player = MusicMgr::Instance();
        player.SetMusicChannel(channel);
        return player;
    }

    void Answer(const std::string& name, std::string_view bytes) const {
        Files::Write(channel->folder / name, AsBytes(bytes));
    }

    // Hands over the events and leaves the list empty, so each expectation sees what came since
    // the previous call.
    std::vector<std::string> Events() { return std::exchange(events, {}); }

    Ref<FileChannel> channel = New<FileChannel>();
    Ref<SceneObject> root;
    std::vector<std::string> events;
};

// A missing result and an empty one both give an empty list; a test that must tell them apart asks
// has_value.
List<int32_t> Ids(const std::optional<List<MusicInfo>>& musics) {
    List<int32_t> ids;
    if (musics)
        for (const MusicInfo& music : *musics) ids.Add(music.MusicId);
    return ids;
}

TEST_F(MusicMgrTest, ASearchIsAnsweredAtAStepAndRepeatedFromTheCache) {
    MusicMgr& player = Start();
    Answer("雨.search", "3,4");
    player.Search("雨", 1, 30, 0);
    ASSERT_TRUE(RunUntil([&] { return player.LastSearchMusics.has_value(); }));
    EXPECT_THAT(Ids(player.LastSearchMusics), ElementsAre(3, 4));
    EXPECT_THAT(Events(), ElementsAre("searched"));

    // Nothing is sent again: the answer's file is gone, and the result still comes, at the next step.
    Files::Remove(channel->folder / "雨.search");
    // Cleared so that the result seen next can come only from the second search.
    player.LastSearchMusics.reset();
    player.Search("雨", 1, 30, 0);
    // A cached result is set within the call, while its message waits for a frame.
    EXPECT_THAT(Ids(player.LastSearchMusics), ElementsAre(3, 4));
    EXPECT_THAT(Events(), IsEmpty());
    RunFrames();
    EXPECT_THAT(Events(), ElementsAre("searched"));

    // Another search fails, and is not kept.
    player.Search("風", 1, 30, 0);
    // A failure clears the earlier result and sends the same message as a success.
    ASSERT_TRUE(RunUntil([&] { return !player.LastSearchMusics.has_value(); }));
    EXPECT_THAT(Events(), ElementsAre("searched"));
    ExpectError("search(");
    Answer("風.search", "5");
    player.Search("風", 1, 30, 0);
    ASSERT_TRUE(RunUntil([&] { return player.LastSearchMusics.has_value(); }));
    EXPECT_THAT(Ids(player.LastSearchMusics), ElementsAre(5));

    // A search from the cache replaces one still on its way, whose answer then shows nothing.
    Events();
    Answer("雪.search", "6");
    player.Search("雪", 1, 30, 0);
    player.Search("雨", 1, 30, 0);
    // Three frames leave room for the replaced search to answer; a second message would show that
    // it got through.
    RunFrames(3);
    EXPECT_THAT(Ids(player.LastSearchMusics), ElementsAre(3, 4));
    EXPECT_THAT(Events(), ElementsAre("searched"));
}

TEST_F(MusicMgrTest, ASongWithoutItsFileWaitsForOneDownloadAndThenPlays) {
    MusicMgr& player = Start();
    Answer("7.bin", kWave);
    const MusicInfo song = FileChannel::Song(7);
    player.PlayMusic(song);
    player.PlayMusic(song);
    EXPECT_THAT(Events(), ElementsAre("state 1"));
    // The second call finds the song queued already and adds neither an entry nor a state message.
    EXPECT_EQ(player.DownloadQueue().Count(), 1);
    EXPECT_EQ(Preferences::GetInt("LastPlayMusicKey"), 7);

    // One frame moves the song from the queue to the running download, where a further call must
    // not queue it again.
    RunFrames();
    player.PlayMusic(song);
    EXPECT_TRUE(player.DownloadQueue().IsEmpty()) << "it is under way";
    ASSERT_TRUE(RunUntil([&] { return player.CurPlayState != eMusicPlayState::WaitDownload; }));
    EXPECT_EQ(Files::ReadText(song.FilePath()), kWave);
    // The voice channel is not ready, so the song cannot start.
    EXPECT_THAT(Events(), ElementsAre("state 2", "tip 人的歌7無法播放", "state 0"));
    EXPECT_EQ(player.CurPlayingMusicId(), 0);
    EXPECT_EQ(player.CurPlayMusic->MusicId, 7);
}

TEST_F(MusicMgrTest, AFailedDownloadSavesNothingAndSaysSo) {
    MusicMgr& player = Start();
    Answer("8.bin", "no song");
    player.PlayMusic(FileChannel::Song(8));
    // The state remains WaitDownload after a failure, so the wait goes by the number of events
    // instead.
    ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }));
    EXPECT_THAT(Events(), ElementsAre("state 1", "tip 歌8下載失敗"));
    EXPECT_EQ(player.CurPlayState, eMusicPlayState::WaitDownload);
    EXPECT_FALSE(FileChannel::Song(8).IsDownloaded());
    ExpectError("download content not a mp3 file");

    // Another song takes the waiting state, and its download is answered with an error.
    player.PlayMusic(FileChannel::Song(9));
    ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }));
    EXPECT_THAT(Events(), ElementsAre("state 1", "tip 歌9下載失敗"));
    ExpectError("download(");

    // A song that cannot be stored fails as any download does, rather than waiting for ever.
    Answer("11.bin", kWave);
    const MusicInfo unstored = FileChannel::Song(11);
    // A folder with something in it stands where the song's file belongs, so the finished download
    // cannot be put there.
    std::filesystem::create_directories(std::filesystem::path(unstored.FilePath()) / "a folder");
    player.PlayMusic(unstored);
    ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }));
    EXPECT_THAT(Events(), ElementsAre("state 1", "tip 歌11下載失敗"));
    EXPECT_EQ(player.CurPlayState, eMusicPlayState::WaitDownload);
    EXPECT_FALSE(Files::Exists(unstored.DownloadPath()));
    ExpectError("save file");

    channel->makesRequests = false;
    player.PlayMusic(FileChannel::Song(10));
    // A song without a request still leaves the queue.
    RunFrames();
    EXPECT_TRUE(player.DownloadQueue().IsEmpty());
    ExpectError("create download url failed");
    player.Search("雨", 1, 30, 0);
    ExpectError("create search request failed");
}

TEST_F(MusicMgrTest, APauseWhileWaitingLetsTheDownloadEndWithoutPlaying) {
    MusicMgr& player = Start();
    Answer("7.bin", kWave);
    player.PlayMusic(FileChannel::Song(7));
    player.PauseMusic();
    ASSERT_TRUE(RunUntil([&] { return FileChannel::Song(7).IsDownloaded(); }));
    // Two more frames give the player its chance to start the stored song, which would add a
    // "state 2".
    RunFrames(2);
    EXPECT_THAT(Events(), ElementsAre("state 1", "state 3"));

    // Leaving the voice channel stops the player; joining one does not.
    Messenger<int32_t>::Broadcast(Keys::Key_JoinVoiceChannel, 2);
    EXPECT_EQ(player.CurPlayState, eMusicPlayState::Pause);
    Messenger<int32_t>::Broadcast(Keys::Key_JoinVoiceChannel, 0);
    EXPECT_THAT(Events(), ElementsAre("state 0"));
}

TEST_F(MusicMgrTest, TheListPlaysInOrderAndRoundAgain) {
    MusicMgr& player = Start();
    for (int32_t id : {1, 2, 3}) player.AddMusicToPlayList(FileChannel::Song(id));
    struct Case {
        void (MusicMgr::*step)();
        int32_t current;
    };
    // Each case goes on from the one before. Going back with nothing played yet wraps to 3, next
    // wraps from 3 to 1, and OnMusicPlayEnd goes on like next, from 3 to 1 and then to 2. None of
    // the songs has a file, but the current one changes at once.
    const Case cases[] = {
        {&MusicMgr::PlayPreMusic, 3},   {&MusicMgr::PlayNextMusic, 1}, {&MusicMgr::PlayNextMusic, 2},
        {&MusicMgr::PlayPreMusic, 1},   {&MusicMgr::PlayPreMusic, 3},  {&MusicMgr::OnMusicPlayEnd, 1},
        {&MusicMgr::OnMusicPlayEnd, 2},
    };
    for (const Case& test : cases) {
        (player.*test.step)();
        EXPECT_EQ(player.CurPlayMusic->MusicId, test.current);
    }
    Messenger<>::Broadcast(Keys::Key_VoiceMusicPlayEnd);
    EXPECT_EQ(player.CurPlayMusic->MusicId, 3);

    // A song from outside the list is followed by nothing.
    player.PlayMusic(FileChannel::Song(9));
    Events();
    Messenger<>::Broadcast(Keys::Key_VoiceMusicPlayEnd);
    EXPECT_EQ(player.CurPlayMusic->MusicId, 9);
    EXPECT_THAT(Events(), ElementsAre("state 0"));
    player.PlayNextMusic();
    EXPECT_EQ(player.CurPlayMusic->MusicId, 9);
}

TEST_F(MusicMgrTest, StartsWithTheSongLastPlayedAndSavesChangesOnceAStep) {
    const auto listed = [](std::initializer_list<int32_t> ids) {
        std::string text;
        for (int32_t id : ids) text += FileChannel::Song(id).ToString() + "\n";
        return text;
    };
    Files::WriteText(MusicMgr::PlayListPath(), listed({1, 2, 3}));
    Preferences::SetInt("LastPlayMusicKey", 2);
    MusicMgr& player = Start();
    EXPECT_EQ(player.CurPlayMusic->MusicId, 2);
    EXPECT_EQ(player.CurPlayState, eMusicPlayState::Idle);

    // The list goes from 1,2,3 to 1,3, then 1,3,4 and 1,4,3. The file keeps its old text until a
    // frame runs, and the three changes then give one message.
    player.RemoveMusicFromPlayList(2);
    player.AddMusicToPlayList(FileChannel::Song(4));
    player.MoveUpMusicInPlayList(4);
    EXPECT_EQ(Files::ReadText(MusicMgr::PlayListPath()), listed({1, 2, 3}));
    RunFrames(3);
    EXPECT_THAT(Events(), ElementsAre("list"));
    EXPECT_EQ(Files::ReadText(MusicMgr::PlayListPath()), listed({1, 4, 3}));
}

TEST_F(MusicMgrTest, StartsWithTheFirstSongWhenTheLastIsNotListed) {
    Files::WriteText(MusicMgr::PlayListPath(), FileChannel::Song(5).ToString() + "\n");
    EXPECT_EQ(Start().CurPlayMusic->MusicId, 5);
}

}  // namespace
