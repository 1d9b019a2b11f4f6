/*
 * Plays the friends window and the mail window against the sandbox, two of the three journeys with
 * two players at once. A journey for two is a pair of lambdas given to PlayTogether, one for each
 * player. They hand each other no variables and meet only through what the server passes on, so
 * one side's wait often ends only when the other side has done its step. Such waits have long
 * limits, and the first player idles at the end, so that the second can still see the result.
 * Changing the order of steps on one side can therefore starve a wait on the other.
 */
#include "hud/plates/HeadInfoEventProcess.h"
#include "hud/plates/UIHeadInfo.h"
#include "hud/plates/WidgetInfo.h"
#include "items/ItemManager.h"
#include "map/audio/AudioManager.h"
#include "map/audio/AudioObj.h"
#include "net/records/RelationRecords.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Relations.h"
#include "social/KRelationList.h"
#include "social/MailManager.h"
#include "social/SocialEvents.h"
#include "social/SwornFriend.h"
#include "support/game/PlayTest.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/TextInput.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using Relations::KRelationList;
using enum KEPLAYERRELATION_TYPE;
using Kind = HeadInfo::eHeadInfoType;
using Plates = HeadInfo::HeadInfoEventProcess;

constexpr int32_t kNewMailSound = 284;
using sandbox::SampleItems::kPotion;

/// Two players on one sandbox, who meet in the village.
class RelationsTest : public PlayTest {
protected:
    /// The notice mark of a system button of the main screen.
    bool IsMarked(std::string_view button) { return IsShown(Format("Social/{0}/Tip", button)); }

    // Asks the client's own list, so each player's lambda tests the friendship from its own side.
    static bool IsFriend(const std::string& name) {
        return KRelationList::Instance().HasRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, name);
    }

    /// The id of a mail in the list from that sender; 0 for none.
    static int32_t MailFrom(std::string_view sender) {
        MailManager& mail = MailManager::Instance();
        // The first match in the list's order wins, so a second letter from the same sender would
        // not be found.
        for (const int32_t id : mail.GetMailList())
            if (mail.GetMailSimple(id)->sender == sender) return id;
        return 0;
    }

    /// The requests of one sub-protocol that have reached the server.
    size_t RelationRequests(KERELATION_C2S_PROTOTYPE subId) {
        // The records are raw bytes: byte 0 holds the protocol and byte 3 the sub-protocol. The
        // size is tested first, since a record of three bytes or fewer has no byte 3; such a
        // record is not counted.
        return std::ranges::count_if(servers.game.received, [subId](const Bytes& record) {
            return record.size() > 3 && record[0] == Underlying(C2SProto::c2s_playerrelation) &&
                   record[3] == Underlying(subId);
        });
    }
};

JOURNEY(RelationsTest, Friends) {
    // The side that acts: it asks for the friendship, blacklists a third name, has the brotherhood
    // sworn and at last ends the friendship. The other side follows these steps by waiting for
    // them.
    const auto first = [&] {
        EnterAs("流螢", "聽風");
        // A role that neither player plays, so that there is a name to blacklist that the server
        // knows.
        servers.roles.Add(sandbox::Role{.account = "nobody", .name = "黑風"});
        Tap("Social/Friends");
        AwaitShown("UIRelations/Tab_Recommend");
        // Met among the recommended.
        Tap("UIRelations/Tab_Recommend");
        AwaitShown("friend_聽風/Befriend");
        RunSeconds(0.5);
        TakePicture("FriendsRecommended");
        Tap("friend_聽風/Befriend");
        AwaitTip("已向聽風發出好友申請");
        // This waits for the other player to open the window and accept, which takes that side
        // several steps; hence the 60 seconds.
        Await(
            "the friendship", [] { return IsFriend("聽風"); }, 60);
        AwaitTip("你與聽風成為了好友");
        AwaitShown("friend_聽風");

        // A blacklisted name cannot be befriended, and nothing goes to the server.
        ReplaceText("UIRelations/NameInput", "黑風");
        Tap("UIRelations/Block");
        AwaitTip("已將黑風加入黑名單");
        Await("the blacklist",
              [] { return KRelationList::Instance().HasRelation(emKPLAYERRELATION_TYPE_BLACKLIST, "黑風"); });
        // The request to 聽風 may already be in this count, so the check below compares with this
        // number and not with zero.
        const size_t asked = RelationRequests(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_REQUEST_ADD_FRIEND);
        Tap("UIRelations/AddFriend");
        AwaitTip("對方在你的黑名單或仇人名單中，無法加為好友");
        // Gives a request sent by mistake the time to reach the server; counted at once, it could
        // be missed and the check would pass wrongly.
        RunSeconds(1);
        EXPECT_EQ(RelationRequests(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_REQUEST_ADD_FRIEND), asked);
        Tap("UIRelations/Tab_Blacklist");
        AwaitShown("friend_黑風");
        Tap("UIRelations/Tab_Friends");
        AwaitShown("friend_聽風");
        Tap("friend_聽風");
        RunSeconds(1);
        TakePicture("FriendsWindow");
        Tap("UIRelations/Close");

        // Sworn brothers, each wearing the title.
        const uint32_t own = servers.roles.Find("流螢")->id;
        const uint32_t other = servers.roles.Find("聽風")->id;
        // The order of the ids gives the rank: 流螢 comes first and is 青山·大哥, 聽風 comes second and is
        // 青山·二哥 with the icon brother_2. Each side checks the title of the other, so swapping the
        // ids breaks both.
        sandbox::SwearBrotherhood(servers.game, {own, other}, "青山");
        const Ref<Npc> brother = NpcManager::Instance().GetNpcByName("聽風", NpcKind::Player);
        RunSeconds(3);
        Await("the brother's title", [&] { return brother->SwornData->SwornTitle() == "青山·二哥"; });
        // The plate and its two widgets need not appear in the same frame as the title, and the
        // lines below use all three without a test for null.
        Await("the brother's plate", [&] {
            const auto plate = Plates::ItemOf(brother);
            return plate && plate->GetWidget(Kind::SwornIcon) && plate->GetWidget(Kind::SwornTitle);
        });
        const auto plate = Plates::ItemOf(brother);
        EXPECT_EQ(plate->GetWidget(Kind::SwornIcon).As<WidgetSprite>()->SpriteName(), "brother_2");
        EXPECT_EQ(plate->GetWidget(Kind::SwornTitle)->Owner()->GetComponentInChildren<WidgetLabel>()->Text(),
                  "青山·二哥");
        RunSeconds(1);
        TakePicture("SwornPlates");

        // A friendship ends on both sides.
        Tap("Social/Friends");
        AwaitShown("UIRelations/Conversation/Unfriend");
        Tap("UIRelations/Conversation/Unfriend");
        Await("the friendship ended", [] { return !IsFriend("聽風"); });
        AwaitShown("UIRelations/NoPartner");
        // Keeps this player in the world for a while, since the other side still has to see the
        // friendship end.
        RunSeconds(3);
    };
    // The side that answers: apart from accepting the request and stepping aside, it only waits
    // for what the first player does.
    const auto second = [&] {
        EnterAs("聽風", "流螢");
        Await(
            "the request", [&] { return IsMarked("Friends"); }, 60);
        Tap("Social/Friends");
        AwaitShown("UIRelations/Tab_Applies");
        Tap("UIRelations/Tab_Applies");
        AwaitShown("friend_流螢/Accept");
        RunSeconds(1);
        TakePicture("FriendRequest");
        Tap("friend_流螢/Accept");
        Await(
            "the friendship", [] { return IsFriend("流螢"); }, 30);
        // The request was what lit the mark, so once it is answered the button must lose it
        // without the window being closed.
        Await("the mark gone", [&] { return !IsMarked("Friends"); });
        Tap("UIRelations/Close");
        // A few steps aside, so that the two plates stand apart.
        PushStick({1, 0}, 0.6);
        const Ref<Npc> brother = NpcManager::Instance().GetNpcByName("流螢", NpcKind::Player);
        // The first player goes through the whole blacklist part before the brotherhood is sworn,
        // so this limit is long too.
        Await(
            "the brother's title", [&] { return brother->SwornData->SwornTitle() == "青山·大哥"; }, 60);
        // Nothing is tapped on this side: the friendship has to vanish from this list because the
        // other player ended it.
        Await(
            "the friendship ended", [] { return !IsFriend("流螢"); }, 60);
    };
    PlayTogether(first, second);
}

// The sample's other players are recommended as any player would be, and answer a request as one would.
JOURNEY(RelationsTest, TravellersBefriended) {
    EnterAs("流螢", "柳如煙");
    Tap("Social/Friends");
    AwaitShown("UIRelations/Tab_Recommend");
    Tap("UIRelations/Tab_Recommend");
    AwaitShown("friend_柳如煙/Befriend");
    // Both travellers must be on offer here, or the later check that 石青 is not among the friends
    // would prove nothing.
    AwaitShown("friend_石青/Befriend");
    RunSeconds(0.5);
    TakePicture("FriendsTravellersRecommended");
    Tap("friend_柳如煙/Befriend");
    AwaitTip("已向柳如煙發出好友申請");
    AwaitTip("你與柳如煙成為了好友");
    Tap("UIRelations/Tab_Friends");
    AwaitShown("friend_柳如煙");
    EXPECT_EQ(TextOf("friend_柳如煙/State"), "在線");
    EXPECT_FALSE(IsShown("friend_石青")) << "only the one asked";
    RunSeconds(0.5);
    TakePicture("FriendsTraveller");
}

/// Whether a sound of that row of the audio table is playing.
bool IsPlaying(int32_t templateId) {
    // Looks at the ids 1 to 499. A sound with a higher id would be reported as not playing, so a
    // session that starts many sounds before the check needs a larger bound.
    constexpr uint32_t kIdsLooked = 500;
    for (uint32_t id = 1; id < kIdsLooked; ++id)
        if (const Ref<AudioObj> sound = AudioManager::Instance().GetAudioObj(id);
            sound && sound->templateId == templateId)
            return true;
    return false;
}

JOURNEY(RelationsTest, Mail) {
    const auto first = [&] {
        bool heard = false;
        // The listener is added before the entry, because the welcome letter may be announced
        // while the world is still loading, and a later listener would miss it.
        Messenger<>::AddListener(MessengerKeyDefine::CheckNewMail, [&] { heard = true; });
        EnterAs("流螢", "聽風");
        // The post's letter of welcome.
        Await("the new mail", [&] { return heard && IsMarked("Mail"); });
        // Checked straight after the mark, since a notice sound soon ends.
        EXPECT_TRUE(IsPlaying(kNewMailSound));
        Tap("Social/Mail");
        // Mail ids are the server's, across every mailbox: the other player's welcome may have been given the first.
        Await("the post's letter in the list", [] { return MailFrom("驛站") != 0; });
        const int32_t welcome = MailFrom("驛站");
        const std::string row = Format("mail_{0}", welcome);
        AwaitShown(row);
        Tap(row);
        // Being shown is not enough: a tap counts only once the button can be touched.
        Await("the letter", [&] { return IsShown("UIMail/Letter/Take") && CanTouch(Get("UIMail/Letter/Take")); });
        EXPECT_EQ(TextOf("UIMail/Letter/Caption"), "旅途平安");
        RunSeconds(1);
        TakePicture("MailWindow");
        // Counted before the tap, since the role may own potions already; with 5 in the bag the
        // wait below is for 6.
        const int32_t before = ItemManager::Instance().GetItemNumInBag(kPotion);
        Tap("UIMail/Letter/Take");
        Await("the potion in the bag", [&] { return ItemManager::Instance().GetItemNumInBag(kPotion) == before + 1; });
        Await("the list without the attachment", [&] { return !IsShown(row + "/Gift") && !IsShown(row + "/Unread"); });
        // The row's icons are gone by now; this checks that the mail's own data agrees with them.
        EXPECT_EQ(MailManager::Instance().GetMailSimple(welcome)->IsItem, 0);
        Await("the letter without it", [&] { return TextOf("UIMail/Letter/Attached") == "沒有附件"; });
        Await("the mark gone", [&] { return !IsMarked("Mail"); });

        Tap("UIMail/Write");
        TypeInto("UIMail/Compose/Receiver", "聽風");
        TypeInto("UIMail/Compose/Subject", "明日之約");
        TypeInto("UIMail/Compose/Content", "明早在村口的井邊見。");
        RunSeconds(0.5);
        TakePicture("MailWriting");
        Tap("UIMail/Compose/Send");
        AwaitTip("信已寄給聽風");
        // Stays in the world while the other player receives and opens the letter.
        RunSeconds(10);
    };
    const auto second = [&] {
        EnterAs("聽風", "流螢");
        // The welcome letter lights this mark and is not read on this side, so the mark cannot
        // tell of the second letter. The wait below therefore looks for the sender in the list.
        Await("the post's letter", [&] { return IsMarked("Mail"); });
        Tap("Social/Mail");
        AwaitShown("UIMail/Write");
        // The open window asks for the list when new mail comes.
        Await(
            "the mail of the other player", [&] { return MailFrom("流螢") != 0; }, 90);
        // Asked for only after the wait above, so the id is not 0 and the row's name is a real
        // one.
        const std::string row = Format("mail_{0}", MailFrom("流螢"));
        AwaitShown(row);
        Tap(row);
        // The body must be shown before the next wait reads its text, which may arrive later than
        // the paper itself.
        Await("its text", [&] { return IsShown("UIMail/Letter/Paper/Body"); });
        Await("its text", [&] { return TextOf("UIMail/Letter/Paper/Body") == "明早在村口的井邊見。"; });
        EXPECT_EQ(TextOf("UIMail/Letter/Caption"), "明日之約");
        RunSeconds(1);
        TakePicture("MailReceived");
    };
    PlayTogether(first, second);
}

}  // namespace
