/*
 * Feeds the mail manager the bodies that a server would send and checks what it keeps, which
 * events it raises and which requests it writes. The fixture fixes the clock and writes the events
 * into one list in the order they come. Answer builds a body from a message or from raw bytes and
 * hands it over from the sub-id on, while List and Body prepare the two larger messages. Summaries
 * from a list and details from a fetched mail are kept apart, and each has its own getter.
 */
#include "social/MailManager.h"

#include "core/ServerTime.h"
#include "net/records/VIEWITEMINFO.h"
#include "proto/SocialEnums.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Session.h"
#include "social/SocialEvents.h"
#include "support/base/Hex.h"
#include "support/game/WireTest.h"
#include "ui/UIEvents.h"

namespace {

using enum MAIL_S2C_PROTOTYPE;
using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

constexpr int64_t kNow = 1'800'000'000;
constexpr int32_t kHour = 3600;
constexpr int32_t kDay = 24 * kHour;

/// The manager with its requests going to the sandbox once the game is entered, and each answer's body handed to it
/// as the record's reader would.
class MailManagerTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        ServerTime::Init(kNow);
        for (const Symbol event :
             {Event::SyncMailList, Event::CheckNewMail, Event::SyncNewMailText, Event::SyncPullDown})
            Watch(event);
        // These two events carry arguments, so they get listeners that write the values into the
        // same list, which keeps the order among all recorded events visible.
        Messenger<int32_t>::AddListener(Event::SyncMail,
                                        [this](int32_t id) { events.push_back(Format("SyncMail {0}", id)); });
        Messenger<std::string, bool>::AddListener(Event::Key_SystemTabTips, [this](const std::string& window, bool on) {
            events.push_back(Format("{0} {1}", window, on));
        });
    }

    // The sandbox builds a whole record; the three bytes before the sub-id are cut off. The view
    // stays valid because record lives until the call returns.
    void Answer(MAIL_S2C_PROTOTYPE subId, const ProtoMessage* message = nullptr) {
        const Bytes record = sandbox::MessageRecord(S2CProto::s2c_mail, {subId}, message);
        mail.ProtoProcess(ByteView(record).subspan(3));
    }
    void Answer(MAIL_S2C_PROTOTYPE subId, const ProtoMessage& message) { Answer(subId, &message); }
    // Takes the message as bytes written by hand, for encodings that the tests want to spell out
    // exactly.
    void Answer(MAIL_S2C_PROTOTYPE subId, const Bytes& message) {
        Bytes body{Underlying(subId)};
        body.insert(body.end(), message.begin(), message.end());
        mail.ProtoProcess(body);
    }

    void List(std::initializer_list<std::pair<int32_t, int32_t>> idsAndStates) {
        Kprotocol::KMAIL_S2C_PROTO_FETCHINFO list;
        for (const auto& [id, state] : idsAndStates) {
            Kprotocol::KMAIL_PROTO_INFO* info = list.add_ary_mails();
            info->set_mail_id(id);
            // State 0 is an unread mail and 1 a read one.
            info->set_stat(state);
            info->set_caption(Format("信{0}", id));
            info->set_send_time(static_cast<int32_t>(kNow));
        }
        Answer(emKMAIL_S2C_PROTO_FETCHINFO, list);
    }

    static Kprotocol::KMAIL_S2C_PROTO_FETCHMAIL Body(int32_t id, std::initializer_list<int32_t> currencies) {
        Kprotocol::KMAIL_S2C_PROTO_FETCHMAIL body;
        body.mutable_mailid()->set_mail_id(id);
        body.set_contents("你好");
        for (const int32_t type : currencies) {
            body.add_currency_type(type);
            body.add_currency_count(100);
        }
        Kprotocol::KVIEWITEMINFO* item = body.add_ary_items();
        item->set_genre(18);
        item->set_detail(1);
        item->set_particular(2);
        item->set_level(1);
        // One more than 16 bits can count: 65537 - 65536 leaves 1, which is the count expected in
        // the view.
        item->set_count(65537);
        return body;
    }

    MailManager& mail = MailManager::Instance();
};

TEST_F(MailManagerTest, RequestsHaveTheirLayouts) {
    EnterGame();
    const auto requests = [&] {
        mail.RequestMailList(static_cast<int32_t>(MailManager::MailType::emMAIL_OTHERTYPE));
        mail.RequestMailList(static_cast<int32_t>(MailManager::MailType::emMAIL_CONDTYPE));
        // A type that is neither of the two above goes out like emMAIL_CONDTYPE, as sub-id 2.
        mail.RequestMailList(7);
        // 258 is 0x0102, which shows the byte order on the wire: 02 01 00 00.
        mail.RequestMail(258);
        mail.RequestDeleteMail(5);
        mail.RequestPullDownMail(6);
        mail.RequestAllAttach();
        EXPECT_TRUE(mail.SendMail("阿明", "abc", "abc"));
    };
    // Two texts fill 32-byte fields padded with zeros, 3 + 29 bytes and 6 + 26. The 04 between
    // them counts the content with its closing zero. The length 58 is 88 bytes: 2 for itself, 1
    // for the sub-id, then 2, 32, 15, 32 and the content's 4.
    const std::string sent = "AB 58 00 07 01 00 61 62 63" + Times(29, " 00") +
                             " 00 00 00 00 04 00 00 00 00 00 00 00 00 00 00 E9 98 BF E6 98 8E" + Times(26, " 00") +
                             " 61 62 63 00";
    EXPECT_THAT(SentBy(requests),
                ElementsAre("AB 03 00 01", "AB 03 00 02", "AB 03 00 02", "AB 07 00 03 02 01 00 00",
                            "AB 07 00 06 05 00 00 00", "AB 07 00 08 06 00 00 00", "AB 07 00 09 01 00 00 00", sent));
}

TEST_F(MailManagerTest, AContentTooLongForTheRecordIsRefused) {
    EnterGame();
    // The limit counts bytes, not characters, and comes from the 16-bit length. FC FF is 65532;
    // without the 84 bytes beside the content and without its closing zero, 65447 bytes of text
    // remain.
    const std::string longest(MailManager::kMaxContentBytes, 'x');
    std::vector<std::string> sent = SentBy([&] { EXPECT_TRUE(mail.SendMail("阿明", "長", longest)); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 8), "AB FC FF");
    EXPECT_TRUE(SentBy([&] { EXPECT_FALSE(mail.SendMail("阿明", "長", longest + "x")); }).empty());
}

// EnterGame is left out, so there is no connection to write to.
TEST_F(MailManagerTest, NotConnectedASendAnswersFalse) { EXPECT_FALSE(mail.SendMail("阿明", "abc", "abc")); }

TEST_F(MailManagerTest, ListsReplaceTheSummariesAndTheNoticeFollowsThem) {
    // The notice alone gives the first two events below. Each list then raises SyncMailList and
    // after it the mark, on for the first list because mail 3 is unread, off for the second where
    // both are read.
    Answer(emKMAIL_S2C_PROTO_NEWMAIL);
    List({{3, 0}, {4, 1}});
    EXPECT_THAT(mail.GetMailList(), ElementsAre(3, 4));
    EXPECT_EQ(mail.GetMailSimple(3)->caption, "信3");
    List({{4, 1}, {5, 1}});
    EXPECT_THAT(mail.GetMailList(), ElementsAre(4, 5));
    EXPECT_EQ(mail.GetMailSimple(3), nullptr);
    EXPECT_THAT(events, ElementsAre("UIMail True", "CheckNewMail", "SyncMailList", "UIMail True", "SyncMailList",
                                    "UIMail False"));

    // A repeated id is skipped, and the rest of the list still counts.
    List({{6, 1}, {6, 0}, {7, 0}});
    EXPECT_THAT(mail.GetMailList(), ElementsAre(6, 7));
    // The first entry of a repeated id wins, so mail 6 stays read. The unread mail 7 is what makes
    // HaveNoReadMail true: it answers whether something unread is waiting.
    EXPECT_EQ(mail.GetMailSimple(6)->state, 1);
    EXPECT_TRUE(mail.HaveNoReadMail());

    // A logout forgets the mail, not a notice that no list has answered yet.
    Answer(emKMAIL_S2C_PROTO_NEWMAIL);
    mail.OnLogout();
    EXPECT_TRUE(mail.GetMailList().IsEmpty());
    // The list is empty by now, so the pending notice alone gives true.
    EXPECT_TRUE(mail.HaveNoReadMail());
}

// Whole days are counted, rounded down, and never fewer than 1. One hour after the sending 4 days
// and 23 hours remain, which gives 4. After 4 days and 23 hours a single hour remains, and its 0
// is raised to 1, as is the negative rest after six days.
TEST_F(MailManagerTest, DaysLeftCountDownFiveDaysFromTheSending) {
    MailSimple simple;
    for (const auto& [sentAgo, days] : {std::pair{4 * kDay + 23 * kHour, 1}, {kHour, 4}, {6 * kDay, 1}, {0, 5}}) {
        simple.time = static_cast<int32_t>(kNow - sentAgo);
        EXPECT_EQ(simple.leftDay(), days) << sentAgo;
    }
}

TEST_F(MailManagerTest, BodiesKeepTheirTextAndRenewTheirAttachments) {
    Answer(emKMAIL_S2C_PROTO_FETCHMAIL, Body(9, {0, 3}));
    Ref<MailDetail> body = mail.GetMailDetail(9);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->content, "你好");
    EXPECT_FALSE(body->dwCurrencyType.has_value());
    EXPECT_EQ(body->itemCount, 1);
    EXPECT_EQ(body->arryItem[0]->wParticular, 2);
    EXPECT_EQ(body->arryItem[0]->wCount, 1);

    Kprotocol::KMAIL_S2C_PROTO_FETCHMAIL again = Body(9, {0, 3});
    again.set_contents("換了");
    Answer(emKMAIL_S2C_PROTO_FETCHMAIL, again);
    // Still the handle from the first answer: the detail is renewed in place, so whoever holds it
    // sees the new attachments beside the old text.
    EXPECT_EQ(body->content, "你好");
    EXPECT_THAT(*body->dwCurrencyType, ElementsAre(0, 3));
    EXPECT_THAT(*body->dwCurrencyCount, ElementsAre(100, 100));
    EXPECT_EQ(body->CurrencyCount, 2);

    Answer(emKMAIL_S2C_PROTO_FETCHMAIL, Body(10, {2}));
    EXPECT_THAT(*mail.GetMailDetail(10)->dwCurrencyType, ElementsAre(2));
    EXPECT_EQ(mail.GetMailDetail(10)->CurrencyCount, 0);

    // An empty mail id is mail 0.
    Answer(emKMAIL_S2C_PROTO_FETCHMAIL, FromHex("0A 00 1A 02 61 62"));
    // 0A 00 is a mail id of no bytes, present with its number at the default 0; 1A 02 opens the
    // two bytes of text.
    EXPECT_EQ(mail.GetMailDetail(0)->content, "ab");
    // No mail id: nothing is kept.
    Kprotocol::KMAIL_S2C_PROTO_FETCHMAIL nameless = Body(0, {});
    // Unlike the empty id above, the field is now absent, and that is refused.
    nameless.clear_mailid();
    EXPECT_THROW(Answer(emKMAIL_S2C_PROTO_FETCHMAIL, nameless), FormatError);
    // An attachment that does not fit the view.
    Kprotocol::KMAIL_S2C_PROTO_FETCHMAIL broken = Body(11, {});
    // The genre is converted with a check that 300 fails, while the count above just keeps its low
    // bits. The failure leaves no half-filled mail behind and raises no event.
    broken.mutable_ary_items(0)->set_genre(300);
    EXPECT_THROW(Answer(emKMAIL_S2C_PROTO_FETCHMAIL, broken), CastError);
    EXPECT_EQ(mail.GetMailDetail(11), nullptr);
    EXPECT_THAT(events, ElementsAre("SyncMail 9", "SyncMail 9", "SyncMail 10", "SyncMail 0"));

    Answer(emKMAIL_S2C_PROTO_FETALLYOK);
    // This notice drops the kept detail, so mail 9 has to be fetched anew.
    EXPECT_EQ(mail.GetMailDetail(9), nullptr);
}

TEST_F(MailManagerTest, NoticesAskForTheListAgain) {
    EnterGame();
    events.clear();
    const auto notices = [&] {
        Answer(emKMAIL_S2C_PROTO_LOADOK);
        Answer(emKMAIL_S2C_PROTO_FETCHATTACKYOK);
        Answer(emKMAIL_S2C_PROTO_FETCHITEMOK);
        Answer(emKMAIL_S2C_PROTO_FETCHMONEYOK);
        Answer(emKMAIL_S2C_PROTO_FETCHCONDINFO);
        // FF alone would be a cut-off protobuf tag, yet nothing throws: the rest of this body is
        // not read as a message.
        mail.ProtoProcess(FromHex("0B FF"));
        mail.ProtoProcess(FromHex("00"));
    };
    EXPECT_THAT(SentBy(notices), ElementsAre("AB 03 00 01", "AB 03 00 01"));
    EXPECT_THAT(events, ElementsAre("SyncPullDown", "SyncNewMailText", "SyncNewMailText"));
    // An empty body has no sub-id to choose by. The next one has a sub-id, but its message ends
    // right after a tag.
    EXPECT_THROW(mail.ProtoProcess({}), FormatError);
    EXPECT_THROW(mail.ProtoProcess(FromHex("02 0A")), FormatError);
}

}  // namespace
