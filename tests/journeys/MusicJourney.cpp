/*
 * Plays the music window through two runs of the client that share one data folder: the first
 * builds, reorders and plays a list, and the second finds it again and meets its limit. Actions go
 * through the window, while results are read from both the window and `MusicMgr`. Between the runs
 * the saved list is lengthened on disk, so the second run depends on the order and the current
 * song that the first leaves behind.
 */
#include "base/Files.h"
#include "chat/music/MusicMgr.h"
#include "support/game/PlayTest.h"

namespace {

/// The music player's window, over the sandbox's music service.
class MusicTest : public PlayTest {
protected:
    void OpenPlayer() {
        AwaitEntryEnd();
        Tap("Social/Music");
        AwaitShown("UIMusic/Find");
    }

    void Find(const std::string& text) {
        TypeInto("Search/Input", text);
        Tap("搜尋");
    }

    // The ids in the list's order, copied so that a whole order can be compared at once.
    static List<int32_t> Listed() {
        List<int32_t> ids;
        for (const MusicInfo& music : MusicMgr::Instance().MusicPlayList) ids.Add(music.MusicId);
        return ids;
    }

    // Needs a current song, so it is asked only after one has been started or restored.
    static int32_t Current() { return MusicMgr::Instance().CurPlayMusic->MusicId; }
};

JOURNEY(MusicTest, Music) {
    PlayEarlierRun([&] {
        EnterWorld("琴師");
        OpenPlayer();
        Find("雲遊");
        AwaitShown("song_1001");
        EXPECT_TRUE(IsShown("song_1002"));
        EXPECT_TRUE(IsShown("song_1004"));
        EXPECT_FALSE(IsShown("song_1003")) << "a song of fee class 1 is left out";
        // Added as 1001, 1004, 1002; one step up for 1002 then gives 1001, 1002, 1004.
        for (const char* song : {"song_1001/Add", "song_1004/Add", "song_1002/Add"}) Tap(song);
        AwaitShown("listed_1002");
        Tap("listed_1002/Up");
        Await("the move", [] { return Listed() == List<int32_t>{1001, 1002, 1004}; });

        // A song without its file waits for its download, and then plays into the voice channel.
        Tap("listed_1001");
        // Waits only for the download state to end. The checks after it tell playing from any
        // other outcome.
        Await("the download", [] { return MusicMgr::Instance().CurPlayState != eMusicPlayState::WaitDownload; });
        EXPECT_TRUE(MusicMgr::Instance().CurPlayMusic->IsDownloaded());
        EXPECT_EQ(MusicMgr::Instance().CurPlayState, eMusicPlayState::Playing);
        EXPECT_EQ(TextOf("Player/State"), "播放中");
        RunSeconds(2.5);
        TakePicture("music");
        Tap("暫停");
        EXPECT_EQ(TextOf("Player/State"), "已暫停");
        Tap("播放");
        EXPECT_EQ(MusicMgr::Instance().CurPlayState, eMusicPlayState::Playing);

        // The list goes round: after its last song, by itself, and by the buttons, both ways.
        Tap("listed_1004");
        Await("the last song", [] { return MusicMgr::Instance().CurPlayState == eMusicPlayState::Playing; });
        // No button is tapped: the song runs out, and the list has to go on from 1004 to 1001.
        Await("the end of the last song", [] { return Current() == 1001; });
        EXPECT_EQ(MusicMgr::Instance().CurPlayState, eMusicPlayState::Playing);
        Tap("上一首");
        EXPECT_EQ(Current(), 1004);
        Tap("下一首");
        EXPECT_EQ(Current(), 1001);
        // Ends on 1004 on purpose: the second run expects it as the song last started.
        Tap("上一首");
        EXPECT_EQ(Current(), 1004);
    });
    // Meanwhile the list has grown to the most that it holds.
    std::string more;
    // The ids 3001 to 3097 are 97 songs, which with the three saved ones make 100. They are
    // appended, so the first three keep their places.
    for (int32_t id = 3001; id <= 3097; ++id) more += Format("{0}\t曲{0}\t雲遊樂坊\t\t12000\tOnlineMusicChannel\n", id);
    const std::filesystem::path list = dataFolder.Path() / "music" / "playlist.txt";
    Files::WriteText(list, Files::ReadText(list) + more);

    EnterWorld("琴師");
    OpenPlayer();
    EXPECT_EQ(Listed().Count(), 100);
    EXPECT_EQ(MusicMgr::Instance().MusicPlayList[0].MusicId, 1001);
    EXPECT_EQ(MusicMgr::Instance().MusicPlayList[1].MusicId, 1002);
    EXPECT_EQ(MusicMgr::Instance().MusicPlayList[2].MusicId, 1004);
    EXPECT_EQ(Current(), 1004) << "the song last started";
    EXPECT_EQ(TextOf("PlayList/Count"), "100 / 100");
    EXPECT_TRUE(ShowsText("江南春曉  —  雲遊樂坊"));

    Find("雲遊");
    AwaitShown("song_1005");
    Tap("song_1005/Add");
    AwaitTip("播放清單已滿");
    TakePicture("music-full");
    // Gives a wrongly accepted song time to appear in the list before the checks.
    RunFrames(2);
    EXPECT_FALSE(MusicMgr::Instance().IsMusicInPlayList(1005)) << "the hundred and first song";
    EXPECT_EQ(Listed().Count(), 100);
}

}  // namespace
