/*
 * Plays the family's voice room through the client's own windows and checks both sides of it: the
 * labels and managers of the client, and the member list that the sandbox holds. The first journey
 * holds back the service's start, joins, talks, plays a song and quits the family; the second
 * enters without a voice service. The helpers share mFamily, which names the room, so JoinAFamily
 * must run before Members is asked for anything.
 */
#include "chat/VoiceManager.h"
#include "chat/music/MusicMgr.h"
#include "host/HostServices.h"
#include "sandbox/features/Family.h"
#include "sandbox/features/Voice.h"
#include "social/family/FamilyManager.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

using Channel = Chat::eVoiceChannel;

constexpr const char* kFamily = "青雲";

/// The family's voice room, from the family window, over the sandbox's voice service.
class VoiceRoomJourney : public PlayTest {
protected:
    static VoiceManager& voice() { return VoiceManager::Instance(); }
    // The cast is unchecked: it holds only while the host's voice service is a LoopbackVoice,
    // which is what tells whether music is playing.
    static const LoopbackVoice& service() { return static_cast<const LoopbackVoice&>(*HostServices::voice); }

    // Reads the room on the service's side, not what the client believes. The room's name comes
    // from the family id, so an id of 7 gives voice_family_7.
    std::vector<sandbox::VoiceMember> Members() {
        return sandbox::VoiceChannelMembers(servers, Format("voice_family_{0}", mFamily));
    }

    /// The player joins a family whose captain has no client.
    void JoinAFamily() {
        sandbox::Role& captain = servers.roles.Add({.account = "石頭", .name = "石頭"});
        mFamily = sandbox::FoundFamily(servers.game, servers.roles, captain.id, kFamily);
        sandbox::JoinFamily(servers.game, servers.roles, session().role->id, mFamily);
        // The family is founded and joined on the server, so the client learns of it some frames
        // later; the family window is of use only after that.
        Await("the family", [] { return FamilyManager::HaveFamily(); });
    }

    void OpenFamily() {
        // Lets a caller ask for the window whether or not it is already up, without a second tap
        // on its entry.
        if (UIManager::Instance().IsOpen("UIFamily")) return;
        Tap("Social/Family");
        AwaitShown("Voice/State");
        RunSeconds(1);
    }

    // Expects the family window to be open, since its first tap closes it. The song is found,
    // added to the list and then started from the list.
    void PlayASong() {
        Tap("UIFamily/Frame/Close");
        RunSeconds(1);
        Tap("Social/Music");
        AwaitShown("UIMusic/Find");
        TypeInto("Search/Input", "雲遊");
        Tap("搜尋");
        AwaitShown("song_1001");
        Tap("song_1001/Add");
        AwaitShown("listed_1001");
        Tap("listed_1001");
        // The service is asked first, as the sound goes through it; the manager's state must then
        // agree.
        Await("the song", [] { return service().IsMusicPlaying(); });
        EXPECT_EQ(MusicMgr::Instance().CurPlayState, eMusicPlayState::Playing);
        Tap("UIMusic/Frame/Close");
        RunSeconds(1);
    }

    // PlayASong has closed the family window, so it is opened again here. The quit takes effect
    // only after the confirming tap.
    void QuitTheFamily() {
        OpenFamily();
        Tap("LeftBtns/0");
        AwaitShown("quit");
        Tap("quit");
        AwaitShown("確定");
        Tap("確定");
        Await("the quit", [] { return !FamilyManager::HaveFamily(); });
    }

    uint32_t mFamily = 0;
};

JOURNEY(VoiceRoomJourney, VoiceRoom) {
    // The hold comes before the world is entered, so that the service cannot be ready by the time
    // the join is tapped.
    sandbox::HoldVoiceStart(servers, true);
    EnterWorld("聽風");
    JoinAFamily();
    OpenFamily();
    EXPECT_EQ(TextOf("Voice/State"), "未進入");
    EXPECT_FALSE(IsShown("voiceMic"));

    // Asked for before the service is ready, the join waits for it.
    Tap("voiceJoin");
    // A waiting join and a finished one are kept apart: the wait names the family while the
    // current channel stays None until the service lets the player in.
    EXPECT_EQ(voice().WaitJoinChannel(), Channel::Family);
    EXPECT_EQ(TextOf("Voice/State"), "進入中…");
    // Time passes on purpose, to show that the join stays pending and no member slips into the
    // room while the start is held.
    RunSeconds(2);
    EXPECT_TRUE(Members().empty());
    EXPECT_EQ(voice().CurJoinChannel(), Channel::None);

    sandbox::HoldVoiceStart(servers, false);
    AwaitTip("已進入家族語音");
    EXPECT_EQ(voice().CurJoinChannel(), Channel::Family);
    // Asserted rather than expected, because the lines below read the first member.
    ASSERT_EQ(Members().size(), 1u);
    EXPECT_EQ(Members()[0].user, Player::me()->GetGuidString());
    EXPECT_FALSE(Members()[0].isMicrophoneOpen) << "a member comes in silent";
    EXPECT_TRUE(voice().GetMicrophoneMute());
    EXPECT_FALSE(voice().GetSpeakerMute());
    EXPECT_EQ(voice().GetVolume(), 70);
    RunSeconds(1);
    EXPECT_EQ(TextOf("Voice/State"), "語音中");
    EXPECT_EQ(TextOf("voiceMic/Label"), "開麥");
    EXPECT_EQ(TextOf("voiceSpeaker/Label"), "靜音");

    // The microphone opens for the others in the room.
    Tap("voiceMic");
    // The emptiness check guards the index, as the condition runs again and again while waiting.
    Await("the open microphone", [&] { return !Members().empty() && Members()[0].isMicrophoneOpen; });
    RunSeconds(1);
    EXPECT_EQ(TextOf("voiceMic/Label"), "閉麥");
    TakePicture("voice-room");
    Tap("voiceMic");
    Await("the closed microphone", [&] { return !Members()[0].isMicrophoneOpen; });

    PlayASong();

    // Leaving the family leaves its room, and the music that went into it.
    QuitTheFamily();
    // mFamily keeps the old id after the quit, so this still looks into the room that was left.
    Await("the leave", [&] { return Members().empty(); });
    EXPECT_EQ(voice().CurJoinChannel(), Channel::None);
    EXPECT_FALSE(service().IsMusicPlaying());
    EXPECT_EQ(MusicMgr::Instance().CurPlayState, eMusicPlayState::Idle);
}

JOURNEY(VoiceRoomJourney, VoiceRoomNeedsTheVoiceService) {
    // An edition without the vendor's password has no voice service: the family's room says so and offers no way in.
    SetEditionSetting("IMPassword", "");
    EnterWorld();
    JoinAFamily();
    OpenFamily();
    EXPECT_EQ(TextOf("Voice/State"), "語音尚未開放");
    EXPECT_FALSE(IsShown("voiceJoin"));
    TakePicture("voice-room-closed");
    // With no join waiting the value is Count, not None as for the current channel.
    EXPECT_EQ(voice().WaitJoinChannel(), Channel::Count);
    // The missing button alone would not prove that the client stayed quiet, so the requests that
    // reached the web service are searched too.
    const std::vector<sandbox::WebService::Request> requests = servers.web.Received();
    EXPECT_TRUE(std::ranges::none_of(
        requests, [](const auto& request) { return request.path.find("/rtc/") != std::string::npos; }));
}

}  // namespace
