#pragma once

#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "core/managers/ManagerBasic.h"

struct VIEWITEMINFO;
namespace Kprotocol {
class KMAIL_S2C_PROTO_FETCHINFO;
class KMAIL_S2C_PROTO_FETCHMAIL;
}  // namespace Kprotocol

/// The summary of one mail, from the mail list.
struct REFLECTED MailSimple final : Object {
    static constexpr int32_t kKeptDays = 5;

    int32_t id = 0;
    int32_t state = 0;  // 0 is unread
    int32_t type = 0;
    std::string caption;
    std::string receiver;
    std::string sender;
    int32_t time = 0;  // sent, in Unix seconds
    int32_t Level = 0;
    int32_t AbTitle = 0;
    int32_t Faction = 0;
    int32_t IsItem = 0;

    /// Whole days before the mail expires; 1 in its last day, and after.
    int32_t leftDay() const;
};

/// The body of one mail, with what is attached.
struct REFLECTED MailDetail final : Object {
    int32_t id = 0;
    std::string content;
    std::optional<List<int32_t>> dwCurrencyCount;
    std::optional<List<int32_t>> dwCurrencyType;
    int32_t itemCount = 0;
    int32_t CurrencyCount = 0;
    List<Ref<VIEWITEMINFO>> arryItem;
};

/// The player's mailbox: sends the mail commands, keeps the summaries of the last list and the bodies fetched, and
/// announces new mail. The mail window is a script over it.
class REFLECTED MailManager final : public Manager<MailManager> {
public:
    enum class MailType : int32_t { emMAIL_CONDTYPE = 0, emMAIL_OTHERTYPE = 1 };

    /// A send-mail record is 86 bytes and the content, and it goes in a packet of at most 65535 bytes, two of which
    /// are the packet's length.
    static constexpr size_t kMaxContentBytes = 65447;

    static MailManager& Instance() { return Manager<MailManager>::Instance(); }

    void OnLogout() override;
    NOT_REFLECTED void ProtoProcess(ByteView body) override;

    void RequestMailList(int32_t type);
    void RequestMail(int32_t mailId);
    /// The local copies stay until the next list.
    void RequestDeleteMail(int32_t mailId);
    void RequestPullDownMail(int32_t mailId);
    void RequestAllAttach();
    /// What the send answered; false, sending nothing, for a content too long for the record.
    bool SendMail(const std::string& szRecver, const std::string& szCaption, const std::string& szContent);

    List<int32_t> GetMailList() const { return mDicMailSimpls.Keys(); }
    Ref<MailSimple> GetMailSimple(int32_t mailId) const { return mDicMailSimpls.GetOr(mailId); }
    Ref<MailDetail> GetMailDetail(int32_t mailId) const { return mDicMailDetails.GetOr(mailId); }
    bool HaveNoReadMail() const;
    /// Forgets a mail here only.
    void DelMail(int32_t mailId);

    NOT_REFLECTED void SyncMailList(const Kprotocol::KMAIL_S2C_PROTO_FETCHINFO& proto);
    NOT_REFLECTED void SyncMail(const Kprotocol::KMAIL_S2C_PROTO_FETCHMAIL& proto);

private:
    void OnMailList(const Kprotocol::KMAIL_S2C_PROTO_FETCHINFO& proto);
    void OnNewMail();

    Dictionary<int32_t, Ref<MailSimple>> mDicMailSimpls;
    Dictionary<int32_t, Ref<MailDetail>> mDicMailDetails;
    bool mNewMailFlag = false;
};
