#include "support/engine/RealTime.h"
#include "support/game/HostileService.h"
#include "support/game/PlayTest.h"

namespace {

constexpr const char* kSearch = "/api/search/get/web";
constexpr const char* kSong = "/song/media/outer/url";
constexpr int64_t kHuge = int64_t{500} << 20;

/// The music player's window over a music service that answers as a hostile one might, before the sandbox's own.
class HostileMusicJourney : public PlayTest {
protected:
    HostileMusicJourney() { SetEditionSetting("musicServiceUrl", hostile.Url()); }

    void Find(const std::string& text) {
        ReplaceText("Search/Input", text);
        Tap("搜尋");
    }

    /// Searches for what the service has not, and waits to be told so.
    void FindNothing() {
        const std::string text = Format("無此歌{0}", ++mNothings);
        Find(text);
        Await("a search that finds nothing",
              [&] { return TextOf("Search/Found") == Format("沒有找到「{0}」的歌。", text); });
    }

    HostileService hostile{servers.web.Url()};

private:
    int32_t mNothings = 0;
};

JOURNEY(HostileMusicJourney, HostileMusicService) {
    ExpectError("search(");
    ExpectError("Parse music search result failed");
    ExpectError("download(");
    EnterWorld("琴師");
    AwaitEntryEnd();
    Tap("Social/Music");
    AwaitShown("UIMusic/Find");

    const std::string song = R"({"id":1001,"name":"歌","duration":1,"fee":0,"album":{"name":""}},)";
    constexpr const char* kFailed = "搜尋失敗，請稍後再試。";
    struct Search {
        const char* what;
        HostileService::Answer answer;
        std::string shown;
    };
    const Search searches[] = {
        {"a million songs",
         HostileService::Repeated(R"({"code":200,"result":{"songCount":1000000,"songs":[)", song,
                                  1000000 * std::ssize(song)),
         kFailed},
        {"500 MB", HostileService::Announced(kHuge), kFailed},
        {"500 MB that is no JSON", HostileService::Repeated("", "[", kHuge), kFailed},
        {"no JSON within the bounds", HostileService::Repeated("", "{", 1 << 20), "沒有找到「雲遊」的歌。"},
    };
    for (const Search& search : searches) {
        FindNothing();
        hostile.Give(kSearch, search.answer);
        Find("雲遊");
        Await(search.what, [&] { return TextOf("Search/Found") == search.shown; });
        EXPECT_FALSE(IsShown("song_1001")) << search.what;
    }
    EXPECT_LT(hostile.SentBytes(), 64 << 20) << "nothing like the whole of any answer";
    {
        // A search that comes a byte at a time is given up as a player waits for it.
        const RealTimePace pace;
        FindNothing();
        hostile.Give(kSearch, HostileService::Trickled(std::string(300, ' ')));
        Find("雲遊慢");
        Await(
            "the search given up", [&] { return TextOf("Search/Found") == kFailed; }, 15);
    }

    // The service's own answer then shows. An answer that was read, as the last that was no JSON, is kept for its
    // search, so the player searches for something else.
    Find("樂坊");
    AwaitShown("song_1001");
    Tap("song_1001/Add");
    AwaitShown("listed_1001");

    for (const HostileService::Answer& answer :
         {HostileService::Announced(kHuge), HostileService::Repeated("ID3", "\xFF\xFB\x90\x00", kHuge)}) {
        hostile.Give(kSong, answer);
        Tap("listed_1001");
        AwaitTip("下載失敗");
        EXPECT_EQ(TextOf("Player/State"), "下載中…");
    }
    EXPECT_LT(hostile.SentBytes(), 200 << 20);
    Tap("listed_1001");
    Await("the song", [&] { return TextOf("Player/State") == "播放中"; });
    TakePicture("hostile-music");
}

}  // namespace
