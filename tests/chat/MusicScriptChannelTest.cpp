/*
 * Checks the channel that hands the player's searches and downloads to a script. Each test writes
 * a preload script, starts the script manager and then calls the channel, whose methods run the
 * functions of the LuaMusic table. The table answers with addresses and songs, and the channel
 * turns these into requests and a list.
 */
#include "chat/music/MusicLuaComponent.h"
#include "chat/music/MusicMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebRequest.h"
#include "support/game/ScriptTest.h"

namespace {

/// A script channel that answers with whatever address the test puts in `address`.
constexpr std::string_view kChannel = R"(
address = ""
LuaMusic = {
    GetChannelName = function(self) return "ScriptMusic" end,
    GetSearchRequest = function(self, text, kind, count, offset)
        return address .. "?s=" .. text .. "&n=" .. count .. "&o=" .. offset
    end,
    GetDownloadRequest = function(self, music) return address .. "/" .. music.MusicId end,
    ParseSearchResult = function(self, data)
        local songs = {}
        for id in string.gmatch(data, "%d+") do
            songs[#songs + 1] = Host.MusicInfo(tonumber(id), "t" .. id, "a", "b", 60, "ScriptMusic", "mp3", 1)
        end
        return songs
    end,
}
)";

class MusicScriptChannel : public ScriptTest {
protected:
    void Start(std::string_view module) {
        // The load list and Init are added to each module here, so a module need only define
        // LuaMusic, or nothing at all.
        WriteScript("preload", std::string(module) + " tbLoadScript = {} function Init() end");
        StartManager();
        channel = New<MusicLuaComponent>();
    }

    Ref<MusicLuaComponent> channel;
};

TEST_F(MusicScriptChannel, ForwardsToTheScriptTableAndAsksOnlyTheWeb) {
    Start(kChannel);
    EXPECT_EQ(channel->GetChannelName(), "ScriptMusic");
    MusicInfo song;
    song.MusicId = 12;

    Run(R"(address = "https://songs.test/find")");
    // The script puts the text into the address as it stands and leaves out the kind of search.
    EXPECT_EQ(channel->GetSearchRequest("雨", 1, 20, 40)->Url(), "https://songs.test/find?s=雨&n=20&o=40");
    EXPECT_EQ(channel->GetDownloadRequest(song)->Url(), "https://songs.test/find/12");

    // A script reads no file of the device through the player.
    for (const std::string_view address : {"/etc", "file:///etc"}) {
        Run(Format(R"(address = "{0}")", address));
        EXPECT_FALSE(channel->GetSearchRequest("x", 1, 1, 0)) << address;
        EXPECT_FALSE(channel->GetDownloadRequest(song)) << address;
        // One error for each of the two refused requests.
        EXPECT_EQ(log.Take().size(), 2u) << address;
    }

    // Each run of digits becomes a song, so "3 and 5" gives two.
    const List<MusicInfo> songs = channel->ParseSearchResult(AsBytes("3 and 5"));
    ASSERT_EQ(songs.Count(), 2);
    EXPECT_EQ(songs[1].MusicId, 5);
    EXPECT_EQ(songs[1].MusicName, "t5");
}

TEST_F(MusicScriptChannel, TheScriptsSwitchThePlayerToTheirChannel) {
    Start(kChannel);
    const Ref<SceneObject> object = SceneObject::Create("MusicMgr");
    MusicMgr& player = *object->AddComponent<MusicMgr>();
    Run("Host.MusicMgr.Instance():SetMusicChannel(Host.MusicLuaComponent.Instance())");
    EXPECT_EQ(player.MusicChannel(), MusicLuaComponent::Instance());
    EXPECT_EQ(player.MusicChannel()->GetChannelName(), "ScriptMusic");
    // The player holds the script's channel, so it is destroyed ahead of the fixture's own
    // teardown.
    DestroyNow(object);
}

TEST_F(MusicScriptChannel, AnswersNothingWithoutTheTable) {
    // With no LuaMusic table, the calls give empty answers rather than fail.
    Start("");
    EXPECT_EQ(channel->GetChannelName(), "");
    EXPECT_FALSE(channel->GetSearchRequest("x", 1, 1, 0));
    EXPECT_FALSE(channel->GetDownloadRequest(MusicInfo()));
    EXPECT_TRUE(channel->ParseSearchResult(AsBytes("1")).IsEmpty());
}

}  // namespace
