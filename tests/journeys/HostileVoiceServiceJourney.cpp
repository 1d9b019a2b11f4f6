#include "base/Text.h"
#include "sandbox/features/Family.h"
#include "social/family/FamilyManager.h"
#include "support/game/HostileService.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kInit = "/im/rtc/init";
constexpr const char* kEvents = "/im/rtc/events";

/// The family's voice room over a voice service that answers as a hostile one might, before the sandbox's own.
class HostileVoiceJourney : public PlayTest {
protected:
    HostileVoiceJourney() { SetEditionSetting("IMServer", hostile.Url() + "/im"); }

    void JoinAFamily() {
        sandbox::Role& captain = servers.roles.Add({.account = "石頭", .name = "石頭"});
        mFamily = sandbox::FoundFamily(servers.game, servers.roles, captain.id, "青雲");
        sandbox::JoinFamily(servers.game, servers.roles, session().role->id, mFamily);
        Await("the family", [] { return FamilyManager::HaveFamily(); });
    }

    void OpenFamily() {
        if (!UIManager::Instance().IsOpen("UIFamily")) Tap("Social/Family");
        AwaitShown("Voice/State");
        RunSeconds(1);
    }

    /// A notice that a member has opened his microphone in the family's room.
    std::string Talking(const std::string& member) const {
        return Format(R"({{"method":"OnEvent","text":"16,0,voice_family_{0},{1}"}})", mFamily, member);
    }

    /// An answer to a poll with these notices.
    static std::string Notices(const std::vector<std::string>& notices) {
        return R"({"code":0,"notices":[)" + Text::Join(notices, ",") + "]}";
    }

    HostileService hostile{servers.web.Url()};

private:
    uint32_t mFamily = 0;
};

JOURNEY(HostileVoiceJourney, HostileVoiceService) {
    // A start answered badly leaves the room shut, and what it gave is never sent back, until the next login.
    const HostileService::Answer starts[] = {
        HostileService::Repeated(R"({"code":0,"session":")", "A", int64_t{100} << 20),
        HostileService::Body(R"({"code":0,"session":")" + std::string(300, 'A') + "\"}"),
        HostileService::Redirect(Text::Replace(hostile.Url(), "127.0.0.1", "localhost") + kInit),
    };
    bool isFirst = true;
    for (const HostileService::Answer& start : starts) {
        hostile.Give(kInit, start);
        const int64_t sent = hostile.ReceivedBytes("/im/rtc/");
        EnterWorld("聽風");
        if (std::exchange(isFirst, false)) JoinAFamily();
        AwaitEntryEnd();
        OpenFamily();
        Await("the start's answer", [&] { return hostile.LeftToGive(kInit) == 0; });
        Tap("voiceJoin");
        RunSeconds(3);
        EXPECT_EQ(TextOf("Voice/State"), "進入中…");
        EXPECT_LT(hostile.ReceivedBytes("/im/rtc/") - sent, 1024) << "only the start";
        Tap("UIFamily/Frame/Close");
        RunSeconds(1);
        LogOut();
    }

    EnterWorld("聽風");
    AwaitEntryEnd();
    OpenFamily();
    Tap("voiceJoin");
    AwaitTip("已進入家族語音");
    Await("the room", [&] { return TextOf("Voice/State") == "語音中"; });

    // Notices answered badly are dropped, and the room goes on.
    std::vector<std::string> many(2000, Talking("M"));
    const HostileService::Answer polls[] = {
        HostileService::Repeated(R"({"code":0,"notices":[)", Talking("M") + ",",
                                 1000000 * std::ssize(Talking("M") + ",")),
        HostileService::Body(Notices(many)),
        HostileService::Repeated("", "[", 10 << 20),
    };
    for (const HostileService::Answer& poll : polls) {
        hostile.Give(kEvents, poll);
        Await("the poll's answer", [&] { return hostile.LeftToGive(kEvents) == 0; });
        RunSeconds(1);
        EXPECT_EQ(TextOf("Voice/State"), "語音中");
    }
    EXPECT_LT(hostile.SentBytes(), 32 << 20) << "nothing like the whole of any answer";

    // A thousand members who talk, of whom the room counts no more than it holds.
    std::vector<std::string> members;
    for (int32_t member = 0; member < 1000; ++member) members.push_back(Talking(Format("M{0}", member)));
    hostile.Give(kEvents, HostileService::Body(Notices(members)));
    Await("the talkers", [&] { return TextOf("Voice/State") == "語音中・200人開麥"; });
    RunSeconds(1);
    EXPECT_EQ(TextOf("Voice/State"), "語音中・200人開麥");

    // In the room joined again, what the service says is shown.
    Tap("voiceJoin");
    Await("the leave", [&] { return TextOf("Voice/State") == "未進入"; });
    Tap("voiceJoin");
    Await("the room again", [&] { return TextOf("Voice/State") == "語音中"; });
    hostile.Give(kEvents, HostileService::Body(Notices({Talking("石頭")})));
    Await("the one who talks", [&] { return TextOf("Voice/State") == "語音中・1人開麥"; });
    TakePicture("hostile-voice");
}

}  // namespace
