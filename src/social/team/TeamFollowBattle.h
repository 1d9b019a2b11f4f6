#pragma once

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Symbol.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"
#include "proto/SocialEnums.h"

class LuaTable;
struct MapPos;
struct Teammate;

/// Follows the team's captain: walks after the captain on one map, asks to be brought over from another, fights
/// beside the captain, and answers the captain's calls. The captain never follows.
class REFLECTED TeamFollowBattle final : public Manager<TeamFollowBattle> {
public:
    /// One row of the follow table: an instance, and the link that leads to its entry.
    struct REFLECTED MissionFollowData {
        std::string missionName;
        std::string npcPosLink;
    };

    /// Scripts that take over a received state, by its value.
    static inline Dictionary<int32_t, Callback<Ref<LuaTable>>> FollowEventProcessDic;
    /// How scripts take over a state by its value, since they see only a copy of the dictionary; with no handler the
    /// state is given back to the client.
    static void SetFollowEventProcess(int32_t state, Callback<Ref<LuaTable>> handler);
    /// Within it, in world units on the ground, the member joins the captain's fight and stops walking.
    static inline float FollowBattleDistance = 5.0f;
    static constexpr int32_t GroupId = 4412;
    static constexpr int32_t FollowStateTaskId = 21;
    /// The event of the answer to the captain's call.
    static constexpr Symbol MsgFollowBattle = "FollowBattle";
    static constexpr float CaptainCallTimeCD = 10.0f;

    /// Game time of the captain's last call.
    float CaptainLastCallTime = -CaptainCallTimeCD;

    bool InitMgr() override;
    void UnInitMgr() override;
    void LogicUpdate() override;
    void OnLogout() override { StopFollow(); }

    /// Reads the follow table, in place of what it held.
    void LoadFile(std::string_view config, ByteView data);

    bool IsFollowBattle() const;
    /// The same, telling the player so when it is.
    bool IsFollowBattleWithMsg() const;
    void TryFollowingBattle();
    void StopFollow();
    void StopFollowingBattleForSeconds(float fSecond);
    /// A character was added: the captain's lets a follower walk again.
    void CheckFollowingState(uint32_t npcId);
    /// The captain calls the team; false when the call did not go out.
    bool CaptainCall();
    void OnAutoFightCall();
    void OnCancelAutoFightCall();
    void OnSyncMissionName(const std::string& missionName);
    /// `y` is the sender's second ground coordinate and `z` its height.
    void DoFollowEvent(eFBState state, const std::string& playerName, int32_t mapId, int32_t x, int32_t y, int32_t z,
                       int32_t nIsAutoFight);
    void SendData(eFBState type);

    bool CheckCanFollowBattle(bool showMsg);
    void DoFollowing(bool follow);
    /// The place behind the captain that the player's turn in the team gives; false when there is none.
    bool GetFollowingPos(MapPos& target) const;
    bool CheckCanFollowInMission(int32_t mapId) const;
    std::string GetFollowInMissionPos(int32_t mapId, const std::string& missionName) const;
    void SetFollowingState(bool state, bool bMsg);

private:
    void FollowBattleCallBack(bool isOk);
    void OnCaptainCall(const std::string& playerName);
    void StopAutoTask();
    Ref<Teammate> OwnTeammate() const;
    /// One step while following.
    void Follow();

    float mCancelFollowBattleTime = 0;
    std::string mTeamInMissionName;
    float mLastApplyFollowTime = 0;
    /// By instance map.
    Dictionary<int32_t, List<MissionFollowData>> mDicMission2NpcPos;
};
