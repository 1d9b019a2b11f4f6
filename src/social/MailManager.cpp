/*
 * Sends mail requests to the server and keeps what comes back in two stores by mail id: short
 * entries for the list and details for opened mails. ProtoProcess receives the answers, updates
 * the stores or asks for the list again, and broadcasts events for the windows. A flag for newly
 * arrived mail stands in for the list until a fresh one comes.
 */
#include "social/MailManager.h"

#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "map/audio/AudioManager.h"
#include "net/DovNetAgent.h"
#include "net/ProtoFactory.h"
#include "net/records/MailRecords.h"
#include "net/records/VIEWITEMINFO.h"
#include "proto/kprotocol.pb.h"
#include "social/SocialEvents.h"
#include "ui/UIEvents.h"

namespace K = Kprotocol;
namespace Event = MessengerKeyDefine;

namespace {

using enum MAIL_C2S_PROTOTYPE;
using enum MAIL_S2C_PROTOTYPE;

constexpr int32_t kNewMailSound = 284;
constexpr std::string_view kMailWindow = "UIMail";
/// The mail id that the taking of every attachment carries.
constexpr int32_t kAllAttachmentsId = 1;

// The requests that carry just a command and a mail id go through here. The result is that of
// Send, and says nothing about the server's answer.
bool SendMailId(MAIL_C2S_PROTOTYPE command, int32_t mailId) {
    MAIL_C2S_PROTO_MAILID request(command);
    request.nMailID = mailId;
    return DovNetAgent::Instance()->Send(request);
}

void ShowNotice(bool show) {
    // A string_view does not become a std::string implicitly, and the message is typed with
    // std::string, hence the explicit conversion.
    Messenger<std::string, bool>::Broadcast(Event::Key_SystemTabTips, std::string(kMailWindow), show);
}

List<Ref<VIEWITEMINFO>> Attachments(const K::KMAIL_S2C_PROTO_FETCHMAIL& proto) {
    List<Ref<VIEWITEMINFO>> items;
    for (const K::KVIEWITEMINFO& view : proto.ary_items()) items.Add(New<VIEWITEMINFO>())->ParseItemInfo(view);
    return items;
}

template <class Numbers>
List<int32_t> Copy(const Numbers& numbers) {
    // A template because it serves both currency types and counts; each number is narrowed or
    // reinterpreted as int32_t.
    List<int32_t> copy;
    for (const auto number : numbers) copy.Add(static_cast<int32_t>(number));
    return copy;
}

}  // namespace

int32_t MailSimple::leftDay() const {
    // Computed in 64 bits, so adding the keeping time to the send time cannot overflow 32 bits.
    const int64_t left = int64_t{time} + int64_t{kKeptDays} * kSecondsPerDay - GameUtils::GetTime();
    // Whole days, rounded down but never below 1: two and a half days left give 2, while half a
    // day or a time already past gives 1.
    return left < kSecondsPerDay ? 1 : static_cast<int32_t>(left / kSecondsPerDay);
}

void MailManager::OnLogout() {
    mDicMailSimpls.Clear();
    mDicMailDetails.Clear();
}

// ---- Requests

void MailManager::RequestMailList(int32_t type) {
    // Only emMAIL_OTHERTYPE asks for the plain list; every other value, known or not, asks for the
    // conditional one.
    const bool other = type == static_cast<int32_t>(MailType::emMAIL_OTHERTYPE);
    DovNetAgent::Instance()->Send(
        MAIL_CS_HEADER(other ? emKMAIL_C2S_PROTO_FETCHINFO : emKMAIL_C2S_PROTO_FETCHCONDINFO));
}

void MailManager::RequestMail(int32_t mailId) { SendMailId(emKMAIL_C2S_PROTO_FETCHMAIL, mailId); }
void MailManager::RequestDeleteMail(int32_t mailId) { SendMailId(emKMAIL_C2S_PROTO_DELMAIL, mailId); }
void MailManager::RequestPullDownMail(int32_t mailId) { SendMailId(emKMAIL_C2S_PROTO_GAINATTAH, mailId); }
void MailManager::RequestAllAttach() { SendMailId(emKMAIL_C2S_PROTO_GAINALLATTAH, kAllAttachmentsId); }

bool MailManager::SendMail(const std::string& szRecver, const std::string& szCaption, const std::string& szContent) {
    // size() counts bytes, not characters. A text of exactly kMaxContentBytes still goes out; a
    // longer one is refused before anything is sent.
    if (szContent.size() > kMaxContentBytes) {
        Log::Warning("A mail of {0} bytes is too long to send", szContent.size());
        return false;
    }
    KMAIL_C2S_PROTO_SENDMAIL request;
    request.szRecver = szRecver;
    request.szCaption = szCaption;
    request.szContent = szContent;
    return DovNetAgent::Instance()->Send(request);
}

// ---- The store

bool MailManager::HaveNoReadMail() const {
    // After OnNewMail the new mail is not yet in the list, so the flag has to answer for it.
    if (mNewMailFlag) return true;
    for (const auto& [id, mail] : mDicMailSimpls)
        if (mail->state == 0) return true;
    return false;
}

// Changes the local stores only and sends nothing. Both must go together: a detail left behind
// would send a later SyncMail for that id down its update path.
void MailManager::DelMail(int32_t mailId) {
    mDicMailSimpls.Remove(mailId);
    mDicMailDetails.Remove(mailId);
}

void MailManager::SyncMailList(const K::KMAIL_S2C_PROTO_FETCHINFO& proto) {
    // The answer replaces the whole list, so mails missing from it vanish. Details already fetched
    // stay.
    mDicMailSimpls.Clear();
    for (const K::KMAIL_PROTO_INFO& info : proto.ary_mails()) {
        const Ref<MailSimple> mail = New<MailSimple>();
        mail->id = info.mail_id();
        mail->state = info.stat();
        mail->type = info.type();
        mail->caption = info.caption();
        mail->receiver = info.receiver_name();
        mail->sender = info.sender_name();
        mail->time = info.send_time();
        mail->Level = info.level();
        mail->AbTitle = info.title();
        mail->Faction = info.faction();
        mail->IsItem = info.is_item();
        // A repeated id would otherwise cut the list short.
        if (!mDicMailSimpls.TryAdd(mail->id, mail)) Log::Warning("The mail list holds mail {0} twice", mail->id);
    }
}

void MailManager::SyncMail(const K::KMAIL_S2C_PROTO_FETCHMAIL& proto) {
    // Checked before either store is touched, so a bad record changes nothing.
    if (!proto.has_mailid()) throw FormatError("A mail body names no mail.");
    const int32_t id = proto.mailid().mail_id();
    // A known mail is updated in place, so whoever holds its reference sees the new attachments
    // and currencies. Its content stays as first received.
    if (Ref<MailDetail>* stored = mDicMailDetails.Find(id)) {
        MailDetail& mail = **stored;
        if (proto.currency_type().empty()) {
            // No currencies in the answer means none are left, so the earlier lists are dropped,
            // not kept.
            mail.dwCurrencyType.reset();
            mail.dwCurrencyCount.reset();
        } else {
            mail.dwCurrencyType = Copy(proto.currency_type());
            mail.dwCurrencyCount = Copy(proto.currency_count());
        }
        mail.itemCount = proto.ary_items_size();
        mail.CurrencyCount = proto.currency_count_size();
        mail.arryItem = Attachments(proto);
    } else {
        const Ref<MailDetail> mail = New<MailDetail>();
        mail->id = id;
        mail->itemCount = proto.ary_items_size();
        mail->content = proto.contents();
        // The empty test must come first, because element 0 of an empty repeated field may not be
        // read. A first type of 0 leaves both currency lists unset.
        if (!proto.currency_type().empty() && proto.currency_type(0) != 0) {
            mail->dwCurrencyType = Copy(proto.currency_type());
            mail->dwCurrencyCount = Copy(proto.currency_count());
        }
        mail->arryItem = Attachments(proto);
        // Added only once it is filled, so an exception while reading the attachments leaves no
        // half-made detail in the store.
        mDicMailDetails.Add(id, mail);
    }
    // Sent after the store is up to date, since listeners get only the id and have to look the
    // mail up.
    Messenger<int32_t>::Broadcast(Event::SyncMail, id);
}

// ---- Answers

void MailManager::ProtoProcess(ByteView body) {
    // The sub-id decides which record the body is read as, so it is taken before any Read.
    switch (TakeSubId<MAIL_S2C_PROTOTYPE>(body)) {
        case emKMAIL_S2C_PROTO_LOADOK:
            ProtoFactory::Read<K::KMAIL_S2C_MAILLOADOK>(body);
            // The record's fields are not used; its arrival is the signal to ask for the first
            // list.
            return RequestMailList(static_cast<int32_t>(MailType::emMAIL_OTHERTYPE));
        case emKMAIL_S2C_PROTO_FETCHINFO: return OnMailList(*ProtoFactory::Read<K::KMAIL_S2C_PROTO_FETCHINFO>(body));
        case emKMAIL_S2C_PROTO_FETCHMAIL: return SyncMail(*ProtoFactory::Read<K::KMAIL_S2C_PROTO_FETCHMAIL>(body));
        case emKMAIL_S2C_PROTO_SENDRESULT: ProtoFactory::Read<K::KMAIL_S2C_PROTO_SENDRESULT>(body); return;
        case emKMAIL_S2C_PROTO_NEWMAIL: return OnNewMail();
        case emKMAIL_S2C_PROTO_FETCHITEMOK:
        // Both answers only tell the windows; the stores stay as they are.
        case emKMAIL_S2C_PROTO_FETCHMONEYOK: return Messenger<>::Broadcast(Event::SyncNewMailText);
        case emKMAIL_S2C_PROTO_FETCHATTACKYOK:
            // The new list comes later through OnMailList, so listeners to SyncPullDown may still
            // find the old entries.
            RequestMailList(static_cast<int32_t>(MailType::emMAIL_OTHERTYPE));
            return Messenger<>::Broadcast(Event::SyncPullDown);
        case emKMAIL_S2C_PROTO_FETALLYOK:
            RequestMailList(static_cast<int32_t>(MailType::emMAIL_OTHERTYPE));
            // Stored details still show attachments that have now been taken. Once cleared, each
            // is built anew by its next SyncMail.
            return mDicMailDetails.Clear();
        default: return;
    }
}

void MailManager::OnMailList(const K::KMAIL_S2C_PROTO_FETCHINFO& proto) {
    // Must be reset before HaveNoReadMail is asked below, which would otherwise return true at
    // once and keep the notice up even with every mail read.
    mNewMailFlag = false;
    SyncMailList(proto);
    Messenger<>::Broadcast(Event::SyncMailList);
    ShowNotice(HaveNoReadMail());
}

void MailManager::OnNewMail() {
    // Set before the broadcasts, so a listener that asks HaveNoReadMail already gets true. The
    // list itself is not requested here.
    mNewMailFlag = true;
    ShowNotice(true);
    Messenger<>::Broadcast(Event::CheckNewMail);
    AudioManager::Instance().Play(kNewMailSound, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_UI);
}
