// A mailbox for each role. A role's first entry brings a letter from the post with a potion attached; players send
// each other mail by name; taking the attachments puts them into the bag.

#include "sandbox/features/Mail.h"

#include "engine/scene/Time.h"
#include "net/records/MailRecords.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"

namespace sandbox {

// Fields that are missing from the JSON keep their default values. The macro has to stand in the
// namespace of Letter, because the library finds the functions it makes by the type of their
// argument.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Letter, sender, caption, content, items, coins)

namespace {

using enum MAIL_C2S_PROTOTYPE;
using enum MAIL_S2C_PROTOTYPE;

// Where the sub-command stands in a record, counted in bytes from its start. A record needs at
// least four bytes to have one.
constexpr size_t kCommandAt = 3;
constexpr int32_t kRead = 1;
constexpr int32_t kPlayerMail = 1;
constexpr int32_t kSystemMail = 0;
constexpr int32_t kSent = 1;
constexpr int32_t kNoSuchReceiver = 0;
constexpr double kWelcomeDelay = 3;
constexpr double kWelcomeCheck = 0.5;

struct Mail {
    int32_t id = 0;
    int32_t type = kSystemMail;
    int32_t state = 0;
    Letter letter;
    std::string receiver;
    int32_t sendTime = 0;
};

struct Mailbox {
    bool welcomed = false;
    std::vector<Mail> mails;

    // The pointer leads into the vector, so it holds only until a mail is added or erased.
    Mail* Find(int32_t id) {
        const auto found = std::ranges::find(mails, id, &Mail::id);
        return found == mails.end() ? nullptr : &*found;
    }
};

/// Mail ids are the server's, across every mailbox.
struct MailIds {
    // Deliver counts up before it uses the number, so the first mail ever gets id 1, and 0 is
    // never a mail.
    int32_t last = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Mail, id, type, state, letter, receiver, sendTime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Mailbox, welcomed, mails)

Mailbox& BoxOf(Role& role) { return role.state.Get<Mailbox>(); }

/// What an earlier run kept, but the mails of no id or of one that another has, and the attachments that are of no
/// template of the sample or of no count.
Mailbox Sound(Mailbox kept) {
    std::vector<int32_t> ids;
    const size_t count = kept.mails.size();
    // The first mail with an id stays and later ones go. Kept ids 5, 0, 5, 7 leave 5 and 7, and
    // the warning below counts two. The list of ids is captured by reference, so that it is shared
    // even if the algorithm copies the predicate.
    std::erase_if(kept.mails, [&](const Mail& mail) {
        const bool sound = mail.id >= 1 && std::ranges::count(ids, mail.id) == 0;
        ids.push_back(mail.id);
        return !sound;
    });
    for (Mail& mail : kept.mails) {
        std::erase_if(mail.letter.items, [](const auto& item) { return !IsSampleItem(item.first) || item.second < 1; });
        // A negative sum becomes 0, which everywhere below means that no money is attached.
        mail.letter.coins = std::max(mail.letter.coins, 0);
    }
    if (kept.mails.size() < count) Log::Warning("Sandbox: {0} kept mails are left out", count - kept.mails.size());
    return kept;
}

void Send(Session& session, MAIL_S2C_PROTOTYPE subId) { session.Send(S2CProto::s2c_mail, {subId}); }
void Send(Session& session, MAIL_S2C_PROTOTYPE subId, const ProtoMessage& message) {
    session.Send(S2CProto::s2c_mail, {subId}, message);
}

// Sends the heads of the mails only. The text and the attachments follow in SendBody, when the
// client asks for one mail by its id.
void SendList(Session& session) {
    Kprotocol::KMAIL_S2C_PROTO_FETCHINFO list;
    list.set_current_time(static_cast<int32_t>(Time::UtcNow().UnixSeconds()));
    for (const Mail& mail : BoxOf(*session.role).mails) {
        Kprotocol::KMAIL_PROTO_INFO& info = *list.add_ary_mails();
        info.set_mail_id(mail.id);
        info.set_type(mail.type);
        info.set_stat(mail.state);
        info.set_sender_name(mail.letter.sender);
        info.set_receiver_name(mail.receiver);
        info.set_caption(mail.letter.caption);
        info.set_send_time(mail.sendTime);
        // The condition takes in the whole of the "or" before it, so items alone or coins alone
        // give 1.
        info.set_is_item(!mail.letter.items.empty() || mail.letter.coins > 0 ? 1 : 0);
    }
    Send(session, emKMAIL_S2C_PROTO_FETCHINFO, list);
}

// Asking for the body is what marks a mail as read. The client sees the new state in the next
// list, as none is sent here.
void SendBody(Session& session, Mail& mail) {
    mail.state = kRead;
    Kprotocol::KMAIL_S2C_PROTO_FETCHMAIL body;
    body.mutable_mailid()->set_mail_id(mail.id);
    body.set_contents(mail.letter.content);
    if (mail.letter.coins > 0) {
        // Type and count are parallel lists, so one of each has to be added together.
        body.add_currency_type(Underlying(eCurrencyType::EC_TYPE_TONGQIAN));
        body.add_currency_count(static_cast<uint32_t>(mail.letter.coins));
    }
    for (const auto& [index, count] : mail.letter.items) {
        Kprotocol::KVIEWITEMINFO& view = *body.add_ary_items();
        view.set_genre(index.nGenre);
        view.set_detail(index.nDetailType);
        view.set_particular(index.nParticular);
        view.set_level(index.nLevel);
        view.set_count(count);
    }
    Send(session, emKMAIL_S2C_PROTO_FETCHMAIL, body);
}

/// What is attached goes into the bag. Gives whether there were items, and whether there was money.
std::pair<bool, bool> TakeAttachments(Session& session, Mail& mail) {
    // Both answers are worked out before the letter is emptied below.
    const bool hadItems = !mail.letter.items.empty();
    const bool hadMoney = mail.letter.coins > 0;
    for (const auto& [index, count] : mail.letter.items)
        GiveItem(session, index, count, KE_ADD_ITEM_WAY::emKADDITEM_MAIL);
    if (hadMoney) GiveMoney(session, eCurrencyType::EC_TYPE_TONGQIAN, mail.letter.coins);
    // Emptying the letter keeps the same attachments from being given twice. The mail itself stays
    // in the box, and a second request for it finds nothing to give.
    mail.letter.items.clear();
    mail.letter.coins = 0;
    return {hadItems, hadMoney};
}

// An unknown id gets no answer. For a mail that exists the last message goes out even when nothing
// was attached, after one for items and one for money as they apply.
void TakeOne(Session& session, int32_t id) {
    Mail* mail = BoxOf(*session.role).Find(id);
    if (!mail) return;
    const auto [items, money] = TakeAttachments(session, *mail);
    if (items) Send(session, emKMAIL_S2C_PROTO_FETCHITEMOK);
    if (money) Send(session, emKMAIL_S2C_PROTO_FETCHMONEYOK);
    Send(session, emKMAIL_S2C_PROTO_FETCHATTACKYOK);
}

// However many mails are emptied, the client gets a single answer, without the separate ones for
// items and money that TakeOne sends.
void TakeAll(Session& session) {
    for (Mail& mail : BoxOf(*session.role).mails) TakeAttachments(session, mail);
    Send(session, emKMAIL_S2C_PROTO_FETALLYOK);
}

// Both players' mail and the server's own pass through here. The mail is stored whether or not the
// receiver is in the game; one who is gets a bare notice and has to fetch the list to see it.
void Deliver(Sandbox& sandbox, Role& role, Letter letter, int32_t type) {
    Mail mail{.id = ++sandbox.game.state.Get<MailIds>().last,
              .type = type,
              .letter = std::move(letter),
              .receiver = role.name,
              .sendTime = static_cast<int32_t>(Time::UtcNow().UnixSeconds())};
    BoxOf(role).mails.push_back(std::move(mail));
    if (Session* session = sandbox.game.PlayerOf(role.id)) Send(*session, emKMAIL_S2C_PROTO_NEWMAIL);
}

// The sender hears the result before the mail is delivered, so someone who writes to himself gets
// the result first and the notice of new mail second. The sender's name comes from the session,
// not from the request, and the letter carries no attachments.
void SendMail(Sandbox& sandbox, Session& session, const KMAIL_C2S_PROTO_SENDMAIL& request) {
    Role* receiver = sandbox.roles.Find(request.szRecver);
    Kprotocol::KMAIL_S2C_PROTO_SENDRESULT result;
    result.set_result(receiver ? kSent : kNoSuchReceiver);
    Send(session, emKMAIL_S2C_PROTO_SENDRESULT, result);
    if (receiver)
        Deliver(sandbox, *receiver,
                {.sender = session.role->name, .caption = request.szCaption, .content = request.szContent},
                kPlayerMail);
}

void OnMail(Sandbox& sandbox, Session& session, ByteView record) {
    if (!session.role || record.size() <= kCommandAt) return;
    // Called only in the cases whose records hold a mail id, so that other records are not read as
    // that type.
    const auto mailId = [&] { return Protocol::Read<MAIL_C2S_PROTO_MAILID>(record).nMailID; };
    switch (static_cast<MAIL_C2S_PROTOTYPE>(record[kCommandAt])) {
        case emKMAIL_C2S_PROTO_FETCHINFO: return SendList(session);
        case emKMAIL_C2S_PROTO_FETCHCONDINFO: return Send(session, emKMAIL_S2C_PROTO_FETCHCONDINFO);
        case emKMAIL_C2S_PROTO_FETCHMAIL:
            if (Mail* mail = BoxOf(*session.role).Find(mailId())) SendBody(session, *mail);
            return;
        case emKMAIL_C2S_PROTO_DELMAIL:
            // The id is read once, when the lambda is made, and not again for each mail.
            // Attachments not yet taken go with the mail. The list is sent even when no mail had
            // the id.
            std::erase_if(BoxOf(*session.role).mails, [id = mailId()](const Mail& mail) { return mail.id == id; });
            return SendList(session);
        case emKMAIL_C2S_PROTO_SENDMAIL:
            return SendMail(sandbox, session, Protocol::Read<KMAIL_C2S_PROTO_SENDMAIL>(record));
        case emKMAIL_C2S_PROTO_GAINATTAH: return TakeOne(session, mailId());
        case emKMAIL_C2S_PROTO_GAINALLATTAH: return TakeAll(session);
        default: return;
    }
}

Letter Welcome() {
    return {.sender = "驛站",
            .caption = "旅途平安",
            .content = "遠行的旅人：\n驛站為你備了一瓶金創藥，路上受了傷就喝一口。願你一路順風。",
            .items = {{SampleItems::kPotion, 1}}};
}

/// When the welcome of a role that has just entered is due, in real seconds; 0 for none.
struct WelcomeDue {
    double at = 0;
};

const Feature kMail("Mail", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    sandbox.roles.Keep("mail", {[](Role& role) { return nlohmann::json(BoxOf(role)); },
                                [&game](Role& role, const nlohmann::json& kept) {
                                    // The kept box replaces the whole one in the role's state, the
                                    // welcomed flag included, so a role that was greeted in an
                                    // earlier run is not greeted again.
                                    BoxOf(role) = Sound(kept.get<Mailbox>());
                                    // Ids go on from the highest that any mailbox kept.
                                    int32_t& last = game.state.Get<MailIds>().last;
                                    for (const Mail& mail : BoxOf(role).mails) last = std::max(last, mail.id);
                                }});
    game.When(GameServer::Moment::LoginEnded, [](Session& session) {
        Send(session, emKMAIL_S2C_PROTO_LOADOK, Kprotocol::KMAIL_S2C_MAILLOADOK());
        // exchange gives back the old value and leaves true behind, so only the first login goes
        // on to set a time.
        if (std::exchange(BoxOf(*session.role).welcomed, true)) return;
        // A moment after the arrival, when the player looks at the world.
        session.state.Get<WelcomeDue>().at = Time::PreciseReal() + kWelcomeDelay;
    });
    game.Every(kWelcomeCheck, GameServer::SessionHook([&sandbox](Session& session) {
                   // A reference into the session's state, so that setting it to 0 below ends the
                   // wait. With a login at 100.0 the letter is due at 103.0 and leaves at the
                   // first check from then on, about half a second later at most.
                   double& due = session.state.Get<WelcomeDue>().at;
                   if (due == 0 || Time::PreciseReal() < due) return;
                   due = 0;
                   DeliverMail(sandbox, session.role->id, Welcome());
               }));
    game.On(C2SProto::c2s_mail, [&sandbox](Session& session, ByteView record) { OnMail(sandbox, session, record); });
});

}  // namespace

// The role has to exist, or nothing is stored and an exception is thrown; it need not be in the
// game. The mail goes out as a system mail, whatever sender the letter names.
void DeliverMail(Sandbox& sandbox, uint32_t roleId, Letter letter) {
    Role* role = sandbox.roles.Find(roleId);
    if (!role) throw ArgumentError("Mail goes to a role that exists");
    Deliver(sandbox, *role, std::move(letter), kSystemMail);
}

}  // namespace sandbox
