/*
 * Checks the song data without a running engine: the text line that stands for a song, the file
 * names made from its fields, the play list saved as such lines, and the online channel's reading
 * of answers and building of addresses. What ToString writes is parsed back, and the saved list is
 * made of the same lines, so the tests together fix the file format. The players here are plain
 * objects, which save and load when a test calls for it.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "chat/music/MusicMgr.h"
#include "chat/music/OnlineMusicChannel.h"
#include "engine/platform/Application.h"
#include "engine/web/WebRequest.h"
#include "support/base/TemporaryFolder.h"

namespace {

MusicInfo Song(int32_t id, std::string name = "歌") {
    MusicInfo music;
    music.MusicId = id;
    music.MusicName = std::move(name);
    music.Artist = "人";
    music.Album = "集";
    music.Duration = 180000;
    music.ChannelName = "OnlineMusicChannel";
    return music;
}

List<int32_t> Ids(const List<MusicInfo>& musics) {
    List<int32_t> ids;
    for (const MusicInfo& music : musics) ids.Add(music.MusicId);
    return ids;
}

class MusicPlayListTest : public testing::Test {
protected:
    // The player member is built before this runs, so the new path counts for what it saves and
    // loads later.
    void SetUp() override { Application::SetPaths(Application::ContentPath(), (folder.Path() / "data").string()); }

    std::string FileText() const { return Files::ReadText(MusicMgr::PlayListPath()); }

    TemporaryFolder folder;
    MusicMgr player;
};

TEST(MusicInfo, ParsesOnlyWholeLines) {
    struct Case {
        std::string_view line;
        std::optional<int32_t> id;
    };
    // A line needs exactly six fields parted by tabs, so five and seven are both refused. A number
    // must fill its whole field and fit 32 bits, which rules out x7, 1.5 and 99999999999, while a
    // negative id passes.
    const Case cases[] = {
        {"7\tt\ta\tb\t120\tOnlineMusicChannel", 7},
        {"-3\t\t\t\t0\tc", -3},
        {"7\tt\ta\tb\t120", std::nullopt},
        {"7\tt\ta\tb\t120\tc\textra", std::nullopt},
        {"x7\tt\ta\tb\t120\tc", std::nullopt},
        {"7\tt\ta\tb\t1.5\tc", std::nullopt},
        {"99999999999\tt\ta\tb\t1\tc", std::nullopt},
        {"", std::nullopt},
        {"\xEF\xBB\xBF", std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<MusicInfo> music = MusicInfo::Parse(test.line);
        ASSERT_EQ(music.has_value(), test.id.has_value()) << test.line;
        if (!music) continue;
        EXPECT_EQ(music->MusicId, *test.id);
        // The line carries neither extension nor type, so parsing has to supply these.
        EXPECT_EQ(music->MusicExtension, "mp3");
        EXPECT_EQ(music->MusicType, AudioType::MPEG);
    }
    const MusicInfo music = *MusicInfo::Parse("7\t歌名\t歌手\t專輯\t120\tOnlineMusicChannel");
    EXPECT_EQ(music.MusicName, "歌名");
    EXPECT_EQ(music.Artist, "歌手");
    EXPECT_EQ(music.Album, "專輯");
    EXPECT_EQ(music.Duration, 120);
    EXPECT_EQ(music.ChannelName, "OnlineMusicChannel");
}

TEST(MusicInfo, StoresTabsAndLineBreaksAsSpaces) {
    MusicInfo music = Song(5, "a\tb\nc");
    music.Artist = "x\r\ny";
    music.Album = "plain";
    music.ChannelName = "ch\tan";
    // Each tab, carriage return and line feed turns into one space, hence two between x and y. A
    // tab kept in the title would give the line a seventh field, and a line break would cut the
    // song in two.
    EXPECT_EQ(music.ToString(), "5\ta b c\tx  y\tplain\t180000\tch an");
    const MusicInfo back = *MusicInfo::Parse(music.ToString());
    EXPECT_EQ(back.MusicName, "a b c");
    EXPECT_EQ(back.ChannelName, "ch an");
}

TEST(MusicInfo, FileNamesStayInTheMusicFolder) {
    struct Case {
        std::string_view channel, extension, folder, file;
    };
    // Separators, colons and the line break turn into underscores one by one. Dots may stay inside
    // a longer name, since without a separator they lead nowhere, but ".." as the whole channel
    // name would leave the folder and becomes "_".
    const Case cases[] = {
        {"OnlineMusicChannel", "mp3", "OnlineMusicChannel", "9.mp3"},
        {"..", "mp3", "_", "9.mp3"},
        {"a/../../b", "mp3", "a_.._.._b", "9.mp3"},
        {"", "mp3", "_", "9.mp3"},
        {"c", "mp3/../../x", "c", "9.mp3_.._.._x"},
        {"c\\d:e", "m\np3", "c_d_e", "9.m_p3"},
    };
    Application::SetPaths(Application::ContentPath(), "/d");
    for (const Case& test : cases) {
        MusicInfo music = Song(9);
        music.ChannelName = test.channel;
        music.MusicExtension = test.extension;
        EXPECT_EQ(music.FileName(), test.file) << test.channel;
        EXPECT_EQ(music.FilePath(), "/d/music/" + std::string(test.folder) + "/" + std::string(test.file));
    }
}

TEST_F(MusicPlayListTest, SavesAndDownloadsBesideTheList) {
    const MusicInfo music = Song(4);
    EXPECT_FALSE(music.IsDownloaded());
    music.SaveFile(AsBytes("ID3"));
    EXPECT_TRUE(music.IsDownloaded());
    EXPECT_EQ(Files::ReadText(folder.Path() / "data" / "music" / "OnlineMusicChannel" / "4.mp3"), "ID3");
    music.DeleteFile();
    EXPECT_FALSE(music.IsDownloaded());
}

TEST_F(MusicPlayListTest, RefusesDuplicatesAndTheHundredAndFirstSong) {
    EXPECT_TRUE(player.AddMusicToPlayList(Song(1)));
    // The id alone makes a duplicate. The title differs here and the first one is kept, as the
    // last check shows.
    EXPECT_FALSE(player.AddMusicToPlayList(Song(1, "other title")));
    for (int32_t id = 2; id <= 100; ++id) ASSERT_TRUE(player.AddMusicToPlayList(Song(id)));
    EXPECT_FALSE(player.AddMusicToPlayList(Song(101)));
    EXPECT_EQ(player.MusicPlayList.Count(), 100);
    EXPECT_FALSE(player.IsMusicInPlayList(101));
    EXPECT_EQ(player.MusicPlayList[0].MusicName, "歌");
}

TEST_F(MusicPlayListTest, MovesAndRemovesWithinTheList) {
    for (int32_t id : {1, 2, 3}) player.AddMusicToPlayList(Song(id));
    player.SavePlayList();
    // The moves are tried on a freshly loaded list, which counts as unchanged, so the dirty mark
    // can be watched from a known start.
    MusicMgr reread;
    reread.LoadPlayList();
    EXPECT_FALSE(reread.IsPlayListDirty());

    struct Case {
        void (MusicMgr::*change)(int32_t);
        int32_t id;
        List<int32_t> after;
    };
    // The cases share one list. Those that change nothing come first, because the dirty mark is
    // not cleared between them and would hide a wrong one. Then 1,2,3 becomes 1,3,2, then 3,1,2,
    // then 3,2.
    const Case cases[] = {
        {&MusicMgr::MoveUpMusicInPlayList, 1, {1, 2, 3}},   {&MusicMgr::MoveDownMusicInPlayList, 3, {1, 2, 3}},
        {&MusicMgr::MoveUpMusicInPlayList, 8, {1, 2, 3}},   {&MusicMgr::MoveDownMusicInPlayList, 8, {1, 2, 3}},
        {&MusicMgr::RemoveMusicFromPlayList, 8, {1, 2, 3}}, {&MusicMgr::MoveUpMusicInPlayList, 3, {1, 3, 2}},
        {&MusicMgr::MoveDownMusicInPlayList, 1, {3, 1, 2}}, {&MusicMgr::RemoveMusicFromPlayList, 1, {3, 2}},
    };
    for (const Case& test : cases) {
        const bool changes = Ids(reread.MusicPlayList) != test.after;
        (reread.*test.change)(test.id);
        EXPECT_EQ(Ids(reread.MusicPlayList), test.after) << test.id;
        if (!changes) EXPECT_FALSE(reread.IsPlayListDirty()) << test.id;
    }
    EXPECT_TRUE(reread.IsPlayListDirty());
}

TEST_F(MusicPlayListTest, SurvivesARestartAndSkipsUnreadableLines) {
    for (int32_t id : {3, 1, 2}) player.AddMusicToPlayList(Song(id));
    player.SavePlayList();
    EXPECT_EQ(FileText(),
              "3\t歌\t人\t集\t180000\tOnlineMusicChannel\n1\t歌\t人\t集\t180000\tOnlineMusicChannel\n"
              "2\t歌\t人\t集\t180000\tOnlineMusicChannel\n");

    // A byte order mark, both kinds of line end, blank lines, a bad line, a seventh field and a
    // last line without an end: only 5 and 7 come through.
    Files::WriteText(MusicMgr::PlayListPath(),
                     "\xEF\xBB\xBF\r\n5\tt\ta\tb\t1\tc\r\n\nbad line\n6\tt\ta\tb\t1\tc\textra\n7\tt\ta\tb\t2\tc");
    MusicMgr next;
    // Song 99 is gone after the load, so a file that is found replaces the list and does not add
    // to it.
    next.AddMusicToPlayList(Song(99));
    next.LoadPlayList();
    EXPECT_EQ(Ids(next.MusicPlayList), (List<int32_t>{5, 7}));
}

TEST_F(MusicPlayListTest, KeepsMoreThanAHundredSongsFromTheFile) {
    std::string text;
    for (int32_t id = 1; id <= 101; ++id) text += Song(id).ToString() + "\n";
    Files::WriteText(MusicMgr::PlayListPath(), text);
    // The limit of a hundred holds for adding, not for loading, so a longer file is not cut short.
    player.LoadPlayList();
    EXPECT_EQ(player.MusicPlayList.Count(), 101);
}

TEST_F(MusicPlayListTest, AnEmptiedListIsWritten) {
    player.AddMusicToPlayList(Song(1));
    player.SavePlayList();
    player.RemoveMusicFromPlayList(1);
    // Were an empty list not written, the removed song would come back at the next load.
    player.SavePlayList();
    EXPECT_EQ(FileText(), "");
    MusicMgr next;
    next.LoadPlayList();
    EXPECT_TRUE(next.MusicPlayList.IsEmpty());
}

TEST_F(MusicPlayListTest, AMissingFileLeavesTheListAsItIs) {
    player.AddMusicToPlayList(Song(1));
    player.LoadPlayList();
    EXPECT_EQ(Ids(player.MusicPlayList), (List<int32_t>{1}));
}

TEST(OnlineMusicChannel, KeepsSongsOutsideTheFeeFilter) {
    struct Case {
        std::string_view answer;
        List<int32_t> ids;
    };
    // Fee 1 is dropped while 0 and 8 stay. The song count does not matter: it may be wrong, as 9
    // for three songs, or absent. 4294967496 is 2^32 + 200, which would pass for 200 if cut to 32
    // bits.
    const Case cases[] = {
        {R"({"code":200,"result":{"songCount":9,"songs":[
            {"id":1,"name":"一","duration":100,"fee":0,"artists":[{"name":"甲"},{"name":"乙"}],"album":{"name":"A"}},
            {"id":2,"name":"二","duration":100,"fee":1,"artists":[],"album":{"name":"B"}},
            {"id":3,"name":"三","duration":200,"fee":8,"album":{"name":"C"}}]}})",
         {1, 3}},
        {R"({"code":404,"result":{"songCount":1,"songs":[{"id":1,"name":"一","duration":1,"fee":0,"album":{"name":"A"}}]}})",
         {}},
        {R"({"code":4294967496,"result":{"songCount":1,"songs":[{"id":1,"name":"一","duration":1,"fee":0,"album":{"name":"A"}}]}})",
         {}},
        {R"({"code":200,"result":{"songCount":0}})", {}},
        // What was read before a broken element is kept.
        {R"({"code":200,"result":{"songCount":2,"songs":[
            {"id":4,"name":"四","duration":1,"fee":0,"album":{"name":"D"}},{"id":"five"}]}})",
         {4}},
        {R"({"code":200,"result":{"songs":[{"id":6,"name":"六","duration":1,"fee":0,"album":{"name":"F"}}]}})", {6}},
        {"not json", {}},
        {"", {}},
        {R"([1,2])", {}},
    };
    for (const Case& test : cases) {
        const List<MusicInfo> musics = OnlineMusicChannel::Instance()->ParseSearchResult(AsBytes(test.answer));
        EXPECT_EQ(Ids(musics), test.ids) << test.answer;
    }
    // Of two artists the first is taken, and a song without any gets an empty name. Song 2 is
    // filtered out, so index 1 is song 3.
    const List<MusicInfo> musics = OnlineMusicChannel::Instance()->ParseSearchResult(AsBytes(cases[0].answer));
    ASSERT_EQ(musics.Count(), 2);
    EXPECT_EQ(musics[0].MusicName, "一");
    EXPECT_EQ(musics[0].Artist, "甲");
    EXPECT_EQ(musics[0].Album, "A");
    EXPECT_EQ(musics[0].Duration, 100);
    EXPECT_EQ(musics[0].ChannelName, "OnlineMusicChannel");
    EXPECT_EQ(musics[1].Artist, "");
    EXPECT_EQ(musics[1].Album, "C");
}

}  // namespace

TEST(OnlineMusicChannel, AsksBeneathTheServiceHostOnly) {
    const Ref<OnlineMusicChannel> channel = OnlineMusicChannel::Instance();
    OnlineMusicChannel::ServiceHost = "";
    EXPECT_FALSE(channel->GetSearchRequest("雨", 1, 30, 0));
    EXPECT_FALSE(channel->GetDownloadRequest(Song(42)));

    OnlineMusicChannel::ServiceHost = "https://music.test";
    // The text is percent-encoded; a bare & in it would otherwise add a second s parameter to the
    // address.
    EXPECT_EQ(channel->GetSearchRequest("雨 &s=1", 1, 30, 60)->Url(),
              "https://music.test/api/search/get/web?csrf_token=hlpretag=&hlposttag=&s=%E9%9B%A8%20%26s%3D1&type=1"
              "&limit=30&offset=60&total=true");
    EXPECT_EQ(channel->GetDownloadRequest(Song(42))->Url(), "https://music.test/song/media/outer/url?id=42.mp3");
}
