#pragma once

#include <array>

#include "core/defines/GameDefine.h"
#include "core/managers/ManagerBasic.h"

namespace Kprotocol {
class S2C_MP_ADD_MEMBER;
class S2C_MP_ALL_MEMBER_INFO;
class S2C_MP_CREATE_SUCCESS;
class S2C_MP_DEL_MEMBER;
class SHOW_MSG_SYNC;
}  // namespace Kprotocol

/// Who sits where on the mount that the own player shares with others. Only the server's records change that, and
/// `Key_MutiPlayerMountStateChange` follows each change; the scripts answer `Key_MutiPlayerMountInviteAdd`.
class REFLECTED MutiPlayerMount final : public Manager<MutiPlayerMount> {
public:
    void InviteAdd(int32_t nPlayerId);
    void InviteAdd(const std::string& szPlayerName);
    /// Only the low byte of the result is sent.
    void ReplyInviteAdd(int32_t nPlayerId, int32_t nResult);
    void ApplyJoinMP(int32_t nPlayerId);
    void ApplyJoinMP(const std::string& szPlayerName);
    void ReplyApplyJoin(int32_t nPlayerId, bool bAccept);
    void ApplyDel(int32_t nPlayerId);
    void ApplyDel(const std::string& szPlayerName);

    bool CheckIsInRideTeam(int32_t playerId) const;
    /// With the driver.
    int32_t GetPassengerCount() const;
    /// Index 0 is the driver's seat. An empty seat, or one that there is not, gives 0.
    int32_t GetMembersIdByIndex(int32_t index) const;
    int32_t GetDriverID() const { return mMembers.front(); }

    void Clear();
    void OnLogout() override { Clear(); }
    void ProtoProcess(ByteView body) override;
    /// Shows the tip for one of the server's notices about the group.
    NOT_REFLECTED void ResultProcess(const Kprotocol::SHOW_MSG_SYNC& proto);

private:
    void OnCreated(const Kprotocol::S2C_MP_CREATE_SUCCESS& group);
    void OnMemberAdded(const Kprotocol::S2C_MP_ADD_MEMBER& member);
    void OnMemberLeft(const Kprotocol::S2C_MP_DEL_MEMBER& member);
    void OnAllMembers(const Kprotocol::S2C_MP_ALL_MEMBER_INFO& group);
    void BeginGroup(int32_t mpId, int32_t driverId, int32_t maxCount);

    int32_t mDriverId = 0;
    /// Never more than the table holds.
    int32_t mMaxCount = 0;
    int32_t mMpId = 0;
    /// Player ids; the server counts these seats from 1.
    std::array<int32_t, GameDefine::KD_MAX_MP_MEMBER> mMembers{};
};
