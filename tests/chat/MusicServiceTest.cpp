/*
 * Runs the player and the online channel against a local service that sends answers too large, too
 * slow or malformed. SetUp points the channel at that service, shortens the time limits and starts
 * the client; Search and Download then make one request each and wait until it has ended. For each
 * bad answer the tests check what was logged, what the player kept and how much was sent, and
 * afterwards that a good answer is still taken.
 */
#include <gmock/gmock.h>

#include "app/GameClient.h"
#include "base/Files.h"
#include "chat/ChatEvents.h"
#include "chat/music/MusicMgr.h"
#include "chat/music/OnlineMusicChannel.h"
#include "data/StringsMgr.h"
#include "engine/scene/SceneObject.h"
#include "support/base/LogCapture.h"
#include "support/engine/WindowlessTest.h"
#include "support/game/HostileService.h"
#include "ui/UIEvents.h"

using namespace std::string_view_literals;
using testing::HasSubstr;

namespace {

constexpr std::string_view kWave =
    "RIFF\x2C\0\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x40\x1F\0\0\0\x7D\0\0\4\0\x10\0data\x08\0\0\0\1\0\2\0\xFF\x7F\0\x80"sv;
constexpr const char* kSearchPath = "/api/search/get/web";
constexpr const char* kSongPath = "/song/media/outer/url";
constexpr const char* kSong = R"({"id":7,"name":"歌","duration":1,"fee":0,"album":{"name":""}})";
/// What the sockets between the two sides of loopback may hold besides what the client has read.
constexpr int64_t kInFlight = 8 << 20;
constexpr int64_t kHuge = int64_t{500} << 20;

// The songs are all the same one, and the count in the answer stays 1 whatever their number.
std::string SearchAnswer(int32_t songs) {
    std::string answer = R"({"code":200,"result":{"songCount":1,"songs":[)";
    for (int32_t song = 0; song < songs; ++song) answer += (song == 0 ? "" : ",") + std::string(kSong);
    return answer + "]}}";
}

/// The music player over the music service's address, where a service of its own answers.
class MusicServiceTest : public WindowlessTest {
protected:
    void SetUp() override {
        WindowlessTest::SetUp();
        StringsMgr::OnLoadConfig("stringtable", AsBytes("key\tvalue\nVoiceMusicDownloadFailed\t{0}下載失敗\n"
                                                        "VoiceMusicPlayFaild\t{0}的{1}無法播放\n"));
        OnlineMusicChannel::ServiceHost = service.Url();
        // Short limits, so that an answer sent a byte at a time soon times out.
        MusicMgr::SearchTimeOut = 1;
        MusicMgr::DownloadTimeOut = 1;
        ExpectError("The reference to GameInit is empty");
        root = SceneObject::Create("GameClient");
        root->AddComponent<GameClient>();
        RunFrames();
        // What the start of the client logged is thrown away, so that Errors begins with the
        // test's own lines.
        logged.Take();
        mSubscriptions.Add<>(MessengerKeyDefine::Key_MusicSearchResult, [this] { ++mResults; });
        mSubscriptions.Add<std::string>(MessengerKeyDefine::Key_PushScreenTips,
                                        [this](const std::string& tip) { tips.push_back(tip); });
    }

    void TearDown() override {
        DestroyNow(root);
        RunFrames();
        WindowlessTest::TearDown();
    }

    static MusicMgr& player() { return MusicMgr::Instance(); }

    /// Searches, each time for something new, and waits for the answer.
    void Search() {
        // The message comes for failed searches too, so a rise of the count marks the end of any
        // search. The text is new each time because a cached one would not reach the service.
        const int32_t before = mResults;
        player().Search(Format("歌{0}", ++mSearches), 1, 30, 0);
        ASSERT_TRUE(RunUntil([&] { return mResults > before; }));
    }

    /// Plays a song that has no file yet, and waits until its download has ended.
    void Download(int32_t id) {
        MusicInfo music;
        music.MusicId = id;
        music.MusicName = Format("歌{0}", id);
        music.ChannelName = OnlineMusicChannel::Instance()->GetChannelName();
        player().PlayMusic(music);
        // A tip ends the wait whether the download failed or the stored song could not be played.
        // Tips must be emptied before the next call, or the wait would end at once.
        ASSERT_TRUE(RunUntil([&] { return !tips.empty(); }));
    }

    /// The errors logged since the last call, each no longer than a few hundred bytes.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors = logged.Take();
        // An error that quoted the whole of a large answer would exceed this.
        for (const std::string& error : errors) EXPECT_LT(error.size(), 1000u) << error.substr(0, 100);
        return errors;
    }

    HostileService service;
    /// Besides what the fixture checks.
    LogCapture logged;
    Ref<SceneObject> root;
    std::vector<std::string> tips;

private:
    int32_t mSearches = 0;
    int32_t mResults = 0;
    Subscriptions mSubscriptions;
};

TEST_F(MusicServiceTest, ASearchPastItsBoundsEndsWithOneShortLineAndTheNextIsRead) {
    ExpectError("search(");
    ExpectError("Parse music search result failed");
    const std::string head = R"({"code":200,"result":{"songCount":1000000,"songs":[)";
    const std::string song = std::string(kSong) + ",";
    struct Case {
        const char* what;
        HostileService::Answer answer;
        const char* logged;
    };
    // The last answer is 3 << 19, or 1572864 bytes: below the limit of 2097152, so it is read in
    // full and fails only in the parser. The others end at the size or time limit.
    const Case cases[] = {
        {"a million songs", HostileService::Repeated(head, song, 1000000 * std::ssize(song)), "larger than 2097152"},
        {"500 MB, announced", HostileService::Announced(kHuge), "larger than 2097152 bytes"},
        {"500 MB that is no JSON", HostileService::Repeated("", "[", kHuge), "larger than 2097152 bytes"},
        {"a byte at a time", HostileService::Trickled(SearchAnswer(1)), "timed out"},
        {"1.5 MB that is no JSON", HostileService::Repeated("", "{", 3 << 19), "Parse music search result failed"},
    };
    for (const Case& test : cases) {
        const int64_t sent = service.SentBytes();
        service.Give(kSearchPath, test.answer);
        Search();
        EXPECT_THAT(Errors(), testing::ElementsAre(HasSubstr(test.logged))) << test.what;
        EXPECT_TRUE(!player().LastSearchMusics || player().LastSearchMusics->IsEmpty()) << test.what;
        // SentBytes grows over the whole test, so the difference belongs to this case. The service
        // may send the limit and what the sockets hold, 2097152 + 8388608 bytes, out of 500 MB.
        EXPECT_LE(service.SentBytes() - sent, MusicMgr::LargestSearchAnswer + kInFlight) << test.what;
    }
    EXPECT_LT(service.SentBytes(), 50 << 20) << "nothing like the whole of any";

    // Songs past the most that a search shows are left out, with one line for them all.
    service.Give(kSearchPath, HostileService::Body(SearchAnswer(5000)));
    // 5000 songs of 62 bytes and their commas make about 315000 bytes, so the size limit is not
    // what cuts this answer.
    Search();
    EXPECT_EQ(player().LastSearchMusics->Count(), MusicMgr::SearchSongMaxCount);
    EXPECT_THAT(logged.Take(LogLevel::Warning), testing::ElementsAre(HasSubstr("lists 5000 songs")));

    service.Give(kSearchPath, HostileService::Body(SearchAnswer(2)));
    Search();
    EXPECT_EQ(player().LastSearchMusics->Count(), 2);
}

TEST_F(MusicServiceTest, ASongPastItsBoundsIsNotKeptAndTheNextIs) {
    ExpectError("download(");
    struct Case {
        const char* what;
        HostileService::Answer answer;
        const char* logged;
    };
    // The second answer is made of good songs and the third is one, so size and time alone are
    // what ends them.
    const Case cases[] = {
        {"500 MB, announced", HostileService::Announced(kHuge), "larger than 33554432 bytes"},
        {"500 MB", HostileService::Repeated("", std::string(kWave), kHuge), "larger than 33554432 bytes"},
        {"a byte at a time", HostileService::Trickled(std::string(kWave)), "timed out"},
    };
    int32_t id = 0;
    for (const Case& test : cases) {
        const int64_t sent = service.SentBytes();
        service.Give(kSongPath, test.answer);
        Download(++id);
        EXPECT_THAT(std::exchange(tips, {}), testing::ElementsAre(Format("歌{0}下載失敗", id))) << test.what;
        EXPECT_THAT(Errors(), testing::ElementsAre(HasSubstr(test.logged))) << test.what;
        EXPECT_LE(service.SentBytes() - sent, MusicMgr::LargestSong + kInFlight) << test.what;
        EXPECT_FALSE(player().CurPlayMusic->IsDownloaded()) << test.what;
        // The partial file has its own path and must be gone as well as the song's.
        EXPECT_FALSE(Files::Exists(player().CurPlayMusic->DownloadPath())) << test.what;
    }

    // After three failures the same player still stores a good song; the ids go on, so this one
    // has not been tried before.
    service.Give(kSongPath, HostileService::Body(std::string(kWave)));
    Download(++id);
    EXPECT_EQ(Files::ReadText(player().CurPlayMusic->FilePath()), kWave);
    // The voice channel is not ready, so it is not played.
    EXPECT_THAT(tips, testing::ElementsAre(HasSubstr("無法播放")));
}

}  // namespace
