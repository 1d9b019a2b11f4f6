#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/Math.h"
#include "world/npc/NpcSheet.h"

struct NpcTemplate;
struct StateGraphicsNode;
struct StateNode;

/// The one command that waits for an entity's next step.
struct REFLECTED NPC_COMMAND {
    NPC_DOING CmdKind = NPC_DOING::do_none;
    /// For a run, X above 0 asks for a path. For a skill, X is its id, and Y and Z are a point in server units, or -1
    /// and the target's id.
    int32_t Param_X = 0, Param_Y = 0, Param_Z = 0;
    Vector3 pos;
    bool bAICmd = false;
    std::string szParam;

    void ResetAll() { *this = {}; }
};

/// What a skill is aimed at.
struct REFLECTED CMD_PARAM {
    static constexpr int32_t kTarget = -1;
    static constexpr int32_t kPoint = 0;

    int32_t type = kPoint;
    int32_t x = 0, y = 0, z = 0;  // x is the target's id
    Vector3 pos;                  // the point, or where the target stood

    CMD_PARAM() = default;
    explicit CMD_PARAM(int32_t targetId) : type(kTarget), x(targetId) {}
    explicit CMD_PARAM(Vector3 point) : pos(point) {}

    void ResetAll() { *this = {}; }
};

/// Counts the ticks of a doing.
struct REFLECTED DOING_FRAME {
    int32_t nTotalFrame = 0;
    int32_t nCurrentFrame = 0;

    void SetFrame(int32_t n) { *this = {std::max(n, 1), 0}; }
    void ResetAll() { *this = {}; }
};

/// A seat on a shared mount; 0 is none.
struct REFLECTED NPC_MultiRideData {
    uint8_t byPos = 0;
    uint32_t dwDriverPlayerId = 0;

    bool IsSeated() const { return byPos != 0 && dwDriverPlayerId != 0; }
    void ResetAll() { *this = {}; }
};

/// The escort cart that an entity has called.
struct REFLECTED NPC_BiaoCheData {
    int32_t CallBiaoCheId = 0;
    int32_t BiaoCheState = 0;       // above 0 while escorting
    int32_t NeedCalclateBound = 0;  // 0 until the cart's bounds are worked out

    void ResetAll() { *this = {}; }
};

/// All the plain data of an `Npc`. It goes back to these values as a whole, so that a pooled entity carries nothing
/// over to its next use. Times count logic ticks.
struct REFLECTED NpcRecord : NpcSheet {
    enum class STANDTYPE : int32_t { emNormal, emTalk, emStandarmless, emIdle };

    // What each sync reads or writes comes before all of these (`NpcSyncState`). Of the rest, the fields that no tick
    // reads come first, and those that each tick reads or writes last, beside the entity's parts: so a crowd's step
    // touches few cache lines of each entity, and each walk over the crowd the same ones.

    // Who it is
    int32_t sex = 0;  // 1 is female
    int32_t mapId = 0;
    uint32_t RoleId = 0;
    /// On the own player, what each of its pets gives it, by pet id, as it was applied: so that it is withdrawn
    /// exactly.
    Dictionary<int32_t, List<MagicAttrib>> petMasterMagics;

    // Whether it may fight
    int32_t CampPos = 0;
    FightModeType fightModeType = FightModeType::Unknown;

    // What it does
    STANDTYPE mStandType = STANDTYPE::emNormal;
    int32_t mDeadFrame = 0;
    int32_t doAnimFrame = 0;
    int32_t flypath = 0, flytime = 0, curflytime = 0;
    uint32_t TargetTallkNpcID = 0;

    // How it looks
    bool changeNpcNeedInit = false;
    Ref<NpcTemplate> changeTypeBackup;  // whose model a player wears
    int32_t changeFeatureCount = -1;

    // Where it is
    Vector3 curPos;

    // What it rides: wanted, and then shown
    emRIDEMODE mCurRideMode = emRIDEMODE::RM_NULL;
    NPC_MultiRideData mMultiRideData, mCurMultiRideData;
    emRIDEMODE rideModeBak = emRIDEMODE::RM_NULL;  // while a magic forces another

    // Its cast; the points are percentages of the cast's ticks
    uint32_t breakByMoveTimeFrame = 0;  // the stick is ignored before this tick
    CMD_PARAM mCurParam;
    int32_t mSkillEventPercent = 0, mIdleEventPercent = 0, mBreakEventPercent = 0, mShakeEventPercent = 0;
    int32_t nShakeCnt = 0;
    float fShakeRange = 0, fShakeDuration = 0;
    int32_t currentMeleeTime = 0;

    // What is said of it, and where it belongs
    std::string name;
    std::string fakeTitle;
    uint32_t FamilyId = 0;
    std::string FamilyName;
    std::string FamilyTiltle;
    uint32_t Emperor = 0;
    enumPLAYER_TEAM_STATE teamState{};
    int32_t teamId = 0;
    int32_t MedalId = 0, honorLevel = 0, nobilityLevel = 0, hudTitleId = 0;
    std::string doAnimName;
    std::string resName;
    Vector3 RideTitleOffst;

    // ---- Every tick from here on

    // What it does
    NPC_COMMAND commond;
    DOING_FRAME mFrames;
    uint32_t mLoopFrames = 0;
    bool isProcessAI = true;  // free to take a command
    bool isBreakAI = false;   // the cast may be cut short
    /// Set by the skill list when a normal attack moves its chain on, and cleared once the chain is reset: so a tick
    /// looks into the skill list only while there is a chain to end.
    NOT_REFLECTED bool attackChainRuns = false;

    // Who it is
    uint32_t id = 0;
    uint32_t tempID = 0;
    uint32_t factionId = 0;
    uint32_t level = 0;
    SERIES_TYPE series = SERIES_TYPE::series_none;
    int32_t ownerId = 0;  // the player that it is, or belongs to
    Ref<NpcTemplate> templateData;

    // Whether it may fight
    int32_t camp = 0;  // its own, where `currentCamp` is the one it fights for now
    int32_t fightMode = 0;
    int32_t defenseState = 0;

    // How it is shown
    int32_t shownShadowLevel = -1;
    int32_t optimizePrority = 0;  // smaller is nearer
    int32_t optimizeFlag = 0;
    int32_t meshOptimize = 0;  // a bit for each mesh slot that it may fill
    int32_t cullingMaskLayer = 0;
    float mTargetScale = 0, mCurScale = 0, mScaleSpeed = 0;

    // What it rides, and the cart that it has called
    emRIDEMODE mRideMode = emRIDEMODE::RM_NULL;
    NPC_BiaoCheData mBiaoCheData;
    List<uint32_t> mPassengerLst;

    // Its states and casts
    Dictionary<int32_t, Ref<StateGraphicsNode>> dicStateGraphics;  // by effect id
    Dictionary<int32_t, Ref<StateNode>> dicStates;                 // by skill id
    /// Transformations to make at the next step; -1 ends one.
    int32_t nChangeSelf = 0, nAngerChangeSelf = 0;
    bool isInDomainChangeState = false, isInAngerChangeState = false;
    int32_t activeSkillId = 0, nextActiveSkillId = 0, activeAuraId = 0;
};
