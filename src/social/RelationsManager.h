#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/ItemDefine.h"
#include "core/values/ItemIndex.h"
#include "proto/SocialEnums.h"

namespace Kprotocol {
class KRELATION_PROTO_S2C_SYNCRELATION;
class KRELATION_PROTO_S2C_DELRELATION;
class KRELATION_PROTO_S2C_FRIENDINFO;
class KRELATION_PROTO_S2C_NOTIFYONLINE;
class KRELATION_PROTO_S2C_NOTIFYRELATION;
class KRELATION_S2C_REQUEST_ADD_FRIEND;
class KRELATION_S2C_FIND_FRIEND;
class KRELATION_S2C_FRIEND_RECOMMEND;
class KRELATION_PROTO_S2C_SYNCRFRIEND_BASSINFO;
}  // namespace Kprotocol

namespace Relations {

struct KRELATION_S2C_REQUEST_ADD_FRIEND;
struct RoleRelation;

/// One relation as the friend windows show it.
struct REFLECTED RelationContactData final : Object {
    std::string name;
    int32_t faction = 0;
    int32_t level = 0;
    int32_t abLevel = 0;
    int32_t online = 0;
    int32_t sex = 0;
    int32_t campId = 0;
    int32_t Favor = 0;
};

/// Friends, the blacklist and the other relations: sends the player's relation requests, refusing those the server
/// would refuse anyway, keeps the friend requests that wait for an answer, and fills the relation store from the
/// server's answers. The friend windows are scripts over it.
class REFLECTED RelationsManager final : public Manager<RelationsManager> {
public:
    static constexpr int32_t kFriendMaxCount = 99;

    /// Camps and names of the friend base information; the names also of those who asked for friendship.
    List<int32_t> GetBaseInfoFriendCampList;
    List<std::string> GetBaseInfoFriendNameList;
    /// From the start of the server's relation sync to the end of its friend list; for the scripts.
    bool IsNeedRequestFriendInfo = false;
    /// The friend requests that wait for an answer, by the asking player's name.
    Dictionary<std::string, Ref<KRELATION_S2C_REQUEST_ADD_FRIEND>> FriendsApply;

    static RelationsManager& Instance() { return Manager<RelationsManager>::Instance(); }

    void OnLoginEnd() override;
    void OnLogout() override;
    NOT_REFLECTED void ProtoProcess(ByteView body) override;
    /// The reader of the relation record.
    NOT_REFLECTED static void ProtocolProcess(ByteView body) { Instance().ProtoProcess(body); }

    // ---- Requests

    void RequestAddFriend(const std::string& szOtherPlayerName);
    void RequestAddBlockList(const std::string& playerName);
    void AddRelation(const std::string& szRelation, KEPLAYERRELATION_TYPE nType);
    void DelRelation(const std::string& szRelation, KEPLAYERRELATION_TYPE nType);
    /// False when there is no such request, the asker is blacklisted, or the answer could not be sent.
    bool ReplyAddFriend(const std::string& requesterName, bool isAccept);
    void DelFromList(const std::string& requesterName);
    void FindFriend(const std::string& playerName);
    void RequestFriendRecommend();
    void RequestSendPresent(const std::string& targetPlayer, const ItemPos& pos);
    void RequestSendFriendList();

    // ---- Queries

    bool IsStranger(const std::string& szOtherPlayerName) const;
    int32_t GetFavor(const std::string& szPlayerName) const;
    int32_t GetFriendMaxCount() const { return kFriendMaxCount; }
    List<int32_t>& GetFavorLevelConfig() { return _favorLevelConfig; }
    List<ItemIndex>& GetPresentItemIndex() { return _presentList; }
    /// Null, and a logged error, for none.
    static Ref<RelationContactData> ParseRelationData(const Ref<RoleRelation>& relationData);

private:
    /// Empties the base information when another role than the last logs in.
    void TakeBaseInfoOwner();
    void OnSyncRelation(const Kprotocol::KRELATION_PROTO_S2C_SYNCRELATION& proto);
    void OnDelRelation(const Kprotocol::KRELATION_PROTO_S2C_DELRELATION& proto);
    void OnFriendInfo(const Kprotocol::KRELATION_PROTO_S2C_FRIENDINFO& proto);
    void OnNotifyOnline(const Kprotocol::KRELATION_PROTO_S2C_NOTIFYONLINE& proto);
    void OnNotifyRelation(const Kprotocol::KRELATION_PROTO_S2C_NOTIFYRELATION& proto);
    void OnRequestAddFriend(const Kprotocol::KRELATION_S2C_REQUEST_ADD_FRIEND& proto);
    void OnFindFriend(const Kprotocol::KRELATION_S2C_FIND_FRIEND& proto);
    void OnFriendRecommend(const Kprotocol::KRELATION_S2C_FRIEND_RECOMMEND& proto);
    void OnFriendBaseInfo(const Kprotocol::KRELATION_PROTO_S2C_SYNCRFRIEND_BASSINFO& proto);

    List<int32_t> _favorLevelConfig;
    List<ItemIndex> _presentList;
    /// Whose base information the lists hold.
    std::string mBaseInfoRole;
};

}  // namespace Relations
