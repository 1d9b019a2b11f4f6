#pragma once

#include "base/Dictionary.h"
#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"
#include "engine/scene/Routine.h"
#include "map/MapRecords.h"
#include "map/autoplay/AutoPathCallBack.h"

class IAutoPathManager;
class Npc;

/// Walks the own player to a place on any map: from link to link, by transmit where that is cheaper, and by carriage
/// into another camp. It plans afresh for every step. Costs are in world units.
class REFLECTED AutoPathManager final : public Manager<AutoPathManager> {
public:
    /// The far end of a link, and the cheapest known way to it.
    struct TransInfo final : Object {
        MapTransInfo mapTransInfo;
        int32_t distance = 0;
        /// Empty at the start of a search.
        Ref<TransInfo> lastTransInfo;
    };
    /// By map, then by the link that arrives there; link 0 is the start.
    using Reach = Dictionary<int32_t, Dictionary<int32_t, Ref<TransInfo>>>;
    /// The entry of each link to take, and then the target. Empty when there is no way.
    using Route = List<MapPos>;

    bool isTransmitting = false;
    /// While a mount has been asked for.
    bool isRiding = false;
    bool isAutoPath = false;
    /// Of the camera that follows a walk, in degrees a second.
    float turnSpeed = 15;
    /// Set once the carriage has been asked to cross to another camp.
    bool NeedPathToCachePos = false;

    /// The script table "AutoPathManager"; empty while there is none.
    NOT_REFLECTED static Ref<IAutoPathManager> LuaInstance();

    // ---- Planning (AutoPathPlanner.cpp)

    /// Type 1 works out what each camp's transmit points reach.
    void LoadBaseMapData(int32_t type);
    /// Adds what `pos` reaches to `table`.
    NOT_REFLECTED void CalcPos2AllTrans(const MapPos& pos, Reach& table) const;
    NOT_REFLECTED void CalcMapPath(const Reach& table, const MapPos& toPos, Route& lstMapRoute, float& distance) const;
    /// Gives the shorter of the routes on foot and by transmit; true for the second, which wins a tie. With no way of
    /// either kind it is true as well, with no route.
    bool CalcPos2Pos(const MapPos& fromPos, const MapPos& toPos, Route& route, float& distance) const;
    /// Gives the route of the next step: 1 to be transmitted to the map of its first point, 0 to walk there.
    int32_t CalcPos2PosEx(const MapPos& fromPos, const MapPos& toPos, Route& route, float& distance) const;
    /// The camp's map of that kind which is cheapest to reach, or 0. A kind that is a number stands for that map.
    int32_t GetMapId(std::string_view varMap, int32_t camp);
    bool CanTransMap(int32_t mapId) const;
    bool CanUseTransmitItem(int32_t targetMapId) const;
    float GetDistance(const MapPos& pos1, const MapPos& pos2, float fHeight1 = 0, float fHeight2 = 0) const;
    int32_t GetTransTime(const MapPos& pos1, const MapPos& pos2) const;
    /// The penalty of a map above the player's level.
    float GetPlayerFixDistance(int32_t mapId) const;
    const MapPos& GetMyPos();
    bool IsSamePos(const MapPos& pos1, const MapPos& pos2, MapPosType mapPosType = MapPosType::emNone) const;
    /// How near counts as arrived, for the running request.
    float GetMinDistance() const;
    /// How near one must be to talk to entities of that template.
    float GetMinNpcDistance(uint32_t id) const;
    std::string GetPosStr(const MapPos& pos) const;

    // ---- Walking (AutoPathManager.cpp)

    bool InitMgr() override;
    void UnInitMgr() override { mSubscriptions.RemoveAll(); }
    void OnLogout() override;
    void LogicUpdate() override;
    void Update() override;

    const MapPos& gotoPos() const { return mGotoPos; }
    /// With `checkSamePos`, false and nothing done when the player is on the way there already.
    bool GotoPos(const MapPos& pos, const Ref<AutoPathCallBack>& cb = nullptr, bool checkSamePos = true);
    bool GotoPos(int32_t mapId, int32_t posX, int32_t posY, int32_t serverId, const Ref<AutoPathCallBack>& cb);
    /// Makes the player stand, and ends the walk as `OnStop` does.
    void StopGoto(std::string_view szReason);
    /// "User" and "Failed" forget the request, "New" a parked crossing, "RecoverCache" the destination; "Finish"
    /// ends a step.
    void OnStop(std::string_view reason);
    /// What the walk under way ends in; empty for nothing.
    const Ref<AutoPathCallBack>& FinishCallBack() const { return mCallBack; }
    void SetFinishCallBack(const Ref<AutoPathCallBack>& cb) { mCallBack = cb; }
    void SetFinishCallBackTmp(const Ref<AutoPathCallBack>& cb) { mCallBackTmp = cb; }
    void SetTransferStatus(int32_t second);
    /// The server is moving the player: a walk that was on its last leg has failed.
    void CheckGodIdea();
    /// Whether the player may be transmitted there; a tip says why not.
    bool CheckCanPath(int32_t mapId);
    void PushIntervalScreenTip(std::string_view tip);

    // ---- Crossing to another camp, and what walks end in (AutoPathArrivals.cpp)

    /// Parks the request, and lets the walk end in `tmp` instead.
    void CacheToOtherCamp(const Ref<AutoPathCallBack>& tmp);
    void ClearCachePos();
    bool isGoToSelfCamp() const;
    /// Resumes the parked request; scripts call it after the crossing.
    void RecoveroOtherCampPath();

    static void CBNpc(int32_t tempID);
    static void CBFight(int32_t param);
    static void CBCollect(int32_t param);
    static void CBToOtherCamp(int32_t targetCamp);
    /// These three are for walks that need only arrive: the server does the rest.
    static void CBAnim(int32_t /*param*/) {}
    static void CBCheFu(int32_t /*tempId*/, int32_t /*mapId*/) {}
    static void GoActivity(int32_t /*actId*/) {}

private:
    const Reach* CampTransmits() const;
    void CalcWalk(const MapPos& fromPos, const MapPos& toPos, Route& route, float& distance) const;

    bool IsHeadingFor(const MapPos& pos, const Ref<AutoPathCallBack>& cb);
    bool CanUseRideHorse() const;
    void RideWithStartPath(MapPos pos, Ref<AutoPathCallBack> cb);
    void RideSuccessAndStartPath();
    void _GotoPos(MapPos pos, Ref<AutoPathCallBack> cb, std::string_view reason);
    bool HasArrived() { return IsSamePos(GetMyPos(), mGotoPos); }
    void GoNextStep();
    void Transmit();
    void WalkToStep();
    void OnFinished();
    const char* TransmitRefusal(int32_t mapId) const;

    void DivertAcrossCamps();
    void MoveToCamp(MapPos& pos, int32_t camp);
    void HeadForCarriage(int32_t camp);
    Routine ResumeAfterCrossing();

    uint32_t mRideTimeFrame = 0;
    uint32_t mTransferTimeFrame = 0;
    std::optional<float> mLastPushScreenTipTime;
    MapPos mGotoPos;
    /// Parked until the mount has come.
    MapPos mAfterRideGotoPos;
    /// Where the current step leads.
    MapPos mCurGoPos;
    MapPos mMyPos;
    Ref<AutoPathCallBack> mCallBack;
    /// The step's own.
    Ref<AutoPathCallBack> mCallBackTmp;
    /// The server has been told of a step of the running walk, and not yet of its end.
    bool mIsRushing = false;
    /// By camp.
    Dictionary<int32_t, Reach> mDicBaseToAllTrans;
    /// The request that is parked during a crossing.
    MapPos cacheGoToPos;
    Ref<AutoPathCallBack> cacheCB;
    Ref<RunningRoutine> coWaitPlayerNpc;
    Ref<IAutoPathManager> _luaInstance;
    Subscriptions mSubscriptions;
};
