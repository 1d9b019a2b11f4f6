#pragma once

#include "core/CSPool.h"
#include "world/npc/NpcRecord.h"

class AvatarMesh;
class FightSkill;
class NpcAi;
class NpcFeature;
class NpcGold;
class NpcSkill;
class SwornFriend;
enum class ePlayerActorEquipPart : int32_t;
enum class NPC_ATTRIB : int32_t;
enum class SkinQuality : int32_t;

/// The logic model of one entity that the server reports: a player, a monster, a pet, a cart. `NpcManager` takes it
/// from the pool and steps it once a tick; between `Init` and `Deinit` it has an actor that shows it.
/// Keep its id or a `WeakRef` across ticks: the object is reused.
class Npc final : public NpcRecord, public IPoolObjectInterface {
public:
    static constexpr uint32_t kFemalePlayerTemplate = 0xFFFE;
    static constexpr uint32_t kMalePlayerTemplate = 0xFFFF;

    Ref<NpcGold> npcGold;
    Ref<NpcFeature> npcFeature;
    Ref<NpcSkill> skillList;
    Ref<NpcAi> ai;
    Ref<SwornFriend> SwornData;

    // ---- Life cycle and identity (Npc.cpp)

    Npc();
    void Init(uint32_t id, uint32_t factionID, NpcKind kind, SERIES_TYPE eSeries, uint32_t tempID, uint32_t level,
              int32_t mapId, Vector3 pos);
    bool Load(uint32_t nTemplateId, uint32_t nLevel, SERIES_TYPE eSeries);
    bool GetNpcCopyFromTemplate(uint32_t nTemplateId, uint32_t nLevel, SERIES_TYPE eSeries);
    bool LoadDataFromTemplate(uint32_t templateId, uint32_t level, SERIES_TYPE series);
    void Deinit();
    void ClearAllData() override;

    int64_t currentLife() const { return _currentLife; }
    /// A change is announced.
    void SetCurrentLife(int64_t life);
    void SetCamp(int32_t value) { camp = value; }
    void SetCurrentCamp(int32_t value) { currentCamp = value; }

    bool IsMainPlayer() const;
    bool IsMePets() const;
    /// A player, or an entity that is built like one.
    bool IsPlayerLike() const { return kind == NpcKind::Player || kind == NpcKind::FakePlayer; }
    bool IsDead() const { return doing == NPC_DOING::do_death || doing == NPC_DOING::do_revive; }
    bool IsBoss() const;
    bool IsHide() const;
    bool IsEmptyNpc() const;
    bool IsShowDamage() const;
    bool IsShowDamageColor() const;
    bool IsShowDeadFly() const;
    bool IsHurtLimitation() const;
    bool IsFreshPlayer() const;
    bool IsCollectionNpc() const;
    bool IsYabiaoCarNpc() const;
    bool IsNationalWarNpc() const;
    bool IsInDisguise() const;
    bool IsInCollect() const;
    bool NeedRandMove() const;
    bool HaveSkill(int32_t nSkillId) const;
    /// A normal attack under way gives way only to a real skill.
    bool IsCanSkill(int32_t nSkillId) const;
    int32_t GetCurABTitleLevel() const { return honorLevel; }
    /// The name under which the timing of its actions is listed.
    std::string GetCurResName() const;

    // ---- The step and its commands (NpcStep.cpp)

    /// One logic tick. The entity may remove itself in it.
    void FixedUpdate();
    /// Replaces the pending command, unless that is a cast, an animation or a flight and this a stand or a run.
    void SendCommand(NPC_DOING cmd, int32_t x = 0, int32_t y = 0, int32_t z = 0, Vector3 p = {});
    void ClearCommand() { commond.CmdKind = NPC_DOING::do_none; }
    void ProcessCommand();
    void ProcessDoing();
    /// Carries out a command of the server at once.
    void ProcessNetCommand(NPC_DOING eCmd, int32_t nX, int32_t nY, int32_t nParam1, int32_t nParam2);
    void SetDoing(NPC_DOING eDoing);
    /// Whether the entity is free afterwards.
    bool InterruptSkill();
    void SetProcessAI() { isProcessAI = true; }
    void ClearProcessAI() { isProcessAI = isBreakAI = false; }
    void SetBreakAI() { isBreakAI = true; }
    /// Counts a tick; true when the wait is over.
    bool WaitForFrame();
    bool IsReachFrame(int32_t percent) const;
    bool IsReachFrameByFrame(int32_t frame) const { return mFrames.nCurrentFrame == (frame == 0 ? 1 : frame); }
    void ProcessAi();

    // ---- Standing, dying, animations and reactions (NpcDoings.cpp); each Do starts what its On steps

    /// `bSync` lets the own player tell the server.
    void DoStand(bool bSync = true);
    void OnStand();
    void DoTalk();
    bool IsTalking() const { return HasIdleCycle() && mStandType == STANDTYPE::emTalk; }
    void DoDeath(uint32_t killer);
    void OnDeath();
    void OnDeathProcess();
    void DoRevive();
    void OnRevive() { WaitForFrame(); }
    void SetDoAnim(std::string aniName, int32_t frame, bool force, int32_t needHideWeapon);
    void DoAnim(bool needHideWeapon = false);
    void OnAnim();
    void EndAnim(bool forceStand);
    void DoFlyAnim();
    void OnFlyAnim();
    /// With a negative `destX`, `destY` is the entity to be thrown towards.
    void DoKnockBack(int32_t time, int32_t destX, int32_t destY);
    void OnKnockBack() { OnForcedMove(); }
    void DoDrag(int32_t time, int32_t speed, int32_t destX, int32_t destY);
    void OnDrag() { OnForcedMove(); }
    void DoFloat(int32_t timeFrame);
    /// Hurting and sitting have no work of their own in a tick: their states end them.
    void DoHurt();
    void OnHurt() {}
    void OnSit() {}

    // ---- Casting (NpcCasting.cpp)

    /// Aims at the server point (x, y), at `pos` when that point is zero, or with x = -1 at entity y.
    void DoSkill(int32_t x, int32_t y, Vector3 pos);
    void OnSkill();
    void DisplayPreCastEffect(int32_t skillId);
    /// With `needFilter`, only an effect that turns with the entity.
    void StopPreCastEffect(int32_t skillId, bool needFilter);
    Ref<FightSkill> GetActiveSkill() const;
    bool SetActiveSkill(int32_t skillID);
    Ref<FightSkill> GetNextActiveSkill() const;
    bool SetNextActiveSkill(int32_t skillID, uint32_t breakByMoveTimeFrame);
    void DoRunAttack();
    void OnRunAttack();
    void DoRushAttack();
    void OnRushAttack();
    void DoMoveAndAttack();
    void OnMoveAndAttack();
    void DoDodge();
    void OnDodge();
    /// The server, not the client, refuses a skill for its cost.
    bool Cost(NPC_ATTRIB /*attribType*/, int32_t /*cost*/, bool /*onlyCheck*/) const { return true; }

    // ---- Position and movement (NpcMovement.cpp)

    Vector3 GetPosition() const;
    void SetPosition(uint32_t mpsX, uint32_t mpsY);
    void SetPosition(Vector3 v);
    Quaternion GetDirection() const;
    void SetDirection(Quaternion direction);
    void SetDirection(uint32_t dir);
    /// Gives the server's point at the height at which the entity is shown, where its marker stands when it has one.
    Vector3 SetServerPos(Vector3 v) { return SetServerPos(v, GetPosition()); }
    /// The same, for a caller that has just read where the entity is shown.
    NOT_REFLECTED Vector3 SetServerPos(Vector3 v, Vector3 shown) {
        serverPos = v;
        const Vector3 marker(v.x, shown.y, v.z);
        PlaceServerMarker(marker);
        return marker;
    }
    void SetServerDir(Quaternion q);
    /// As the map window counts.
    Vector3 DisplayPos() const;
    void ForceSyncPos(bool force) { mForceSyncPos = force ? mForceSyncPos + 1 : 0; }
    bool IsForceSyncPos() const { return mForceSyncPos != 0; }
    void ForceRunPos(bool force, Vector3 pos);
    bool IsForceRunPos() const { return mForceRunPos != 0; }
    void DoRun(Vector3 pos, bool bPath);
    /// Moves the actor, and leaves the doing as it is.
    void MovePos(Vector3 pos, bool bPath);
    void OnRun(bool checkDesPos);
    void SetMoveSpeed(int32_t speed, bool isLimit);
    void ChangeRunSpeed(int32_t baseChange, int32_t addPChange, int32_t addVChange);
    void SetFlyPath(int32_t flyPath) { flypath = flyPath; }
    void SetFlyTime(int32_t flyTime) { flytime = flyTime; }
    void SetCurFlyTime(int32_t flyCurTime) { curflytime = flyCurTime; }
    void DoFlyPath(int32_t flyPath, int32_t flyTime);
    bool IsInCameraView() const;

    // ---- Scale, cart, music, camera and areas (NpcSurroundings.cpp)

    /// Scales are percentages, and the speed is one for each tick.
    void SetTargetScale(int32_t nScale, int32_t nSpeed);
    void SetCurScale(int32_t nScale);
    void ProcessScale();
    void SetBiaoCheData(NPC_BiaoCheData data);
    bool IsInBiaoCheState() const { return mBiaoCheData.CallBiaoCheId >= 1 && mBiaoCheData.BiaoCheState > 0; }
    void ProcessBiaoCheState();
    void ProcessGuidEffect();
    void ProcessBGM();
    void ProcessCamera();
    void SetFightMode(int32_t mode) { fightMode = mode; }
    void SetFightModeType(FightModeType type, bool isMainPlayer);
    // Every report of the server repeats these three, so the test for a change is made where the call is.
    void SetFightState(NpcFightState state) {
        if (state != fightState) ChangeFightState(state);
    }
    void SetDefenseState(int32_t state);
    void SetSafeAreaState(uint32_t state) {
        if (state != safeAreaState) ChangeSafeAreaState(state);
    }
    void SetWarAreaState(uint32_t state) {
        if (state != warAreaState) ChangeWarAreaState(state);
    }
    void SetTargetTallkNpcID(uint32_t targetTallkNpcID);

    // ---- Appearance (NpcAppearance.cpp)

    /// Loads and releases parts until what is shown is what `npcFeature` wants.
    bool ProcessFeature();
    void SetMesh(eNpcResPartLayer layer, ePlayerActorEquipPart part, int32_t resId, int32_t factionId = 0);
    void LoadModel();
    /// True when the entity wears a template's model afterwards.
    bool ChangeFeatureState(const Ref<NpcFeature>& featureInfo);
    bool ChangeFeature(const Ref<NpcFeature>& newFeatureInfo) { return ChangeFeatureState(newFeatureInfo); }
    bool ChangeFeature(const Ref<NpcTemplate>& model);
    /// Gives the own player back its model and wardrobe.
    void RestoreFeature();
    void SetMakeUp(const List<uint16_t>& ids);
    void HideModel(bool hide);
    /// These three give true when they asked for a model.
    bool RefreshWingState(eNpcResPartLayer layer, int32_t wingType);
    bool RefreshHugState(eNpcResPartLayer layer, int32_t hugType);
    bool RefreshMaskState(eNpcResPartLayer layer, int32_t maskType);

    // ---- Riding (NpcRiding.cpp)

    emRIDEMODE GetRideMode() const { return mRideMode; }
    void SetRideHorse(emRIDEMODE mode) { mRideMode = mode; }
    bool IsRideHorse() const { return mRideMode != emRIDEMODE::RM_NULL; }
    bool SetMultiRideData(NPC_MultiRideData data);
    NPC_MultiRideData GetMutiRideData() const { return mMultiRideData; }
    /// For a passenger, its driver's.
    int32_t GetHorseType() const;
    bool RefreshRideState(emRIDEMODE mode, eNpcResPartLayer layer, int32_t horseType);
    /// Drops the mount and the riding pose.
    void PreForceUnRide();
    void PassengerGetOff();
    void ClearPassenger();
    bool AddPassenger(uint32_t npcId);
    bool RemovePassenger(uint32_t npcId) { return mPassengerLst.Remove(npcId); }
    /// Asks the server; its answer changes the ride mode.
    void ClientDoRide(bool isRide);

    // ---- States and magic attributes (NpcStates.cpp)

    bool ProcessState();
    /// Makes the shown effects those that the server lists, sparing those of running special states.
    void SetNpcState(const List<uint32_t>& effectIds);
    void ClearNpcState();
    void AddStateGraphicsNode(int32_t stateGraphics, int32_t leftTime, int32_t totalTime, int32_t statePriority);
    void RemoveStateGraphicsNode(int32_t stateGraphics);
    /// Adds a skill's state, or replaces one by the rules of its group. A time of -1 never runs out.
    /// True also when the old state is kept.
    bool SetStateSkillEffect(int32_t launcher, int32_t skillId, int32_t skillLevel, List<MagicAttrib> attributes,
                             int32_t time, bool force = false, int32_t stateType = 0, int32_t trueTime = 0,
                             bool saveOnDeath = false, uint32_t totalTime = 0);
    void RemoveStateSkillEffect(int32_t skillId);
    static bool MutiplyMagic(List<MagicAttrib>& attributes, int32_t times);
    void Freeze() { SetAnimating(false); }
    void UnFreeze() { SetAnimating(true); }
    void Zoom(float scale);
    void UnZoom();
    /// The server hides an entity by not reporting it.
    void Hide() {}
    void UnHide() {}
    bool ProcessDomainState();
    bool DomainChangeself(int32_t templateId, int32_t level);
    bool ProcessAngerState();
    bool AngerChangeSelf(int32_t templateId);
    /// Equipment counts for nothing while the entity is in another body.
    bool ApplyMagicAttrib(const MagicAttrib& magic, bool fromEquip = false);
    void RemoveMagicAttrib(const MagicAttrib& magic, bool fromEquip = false);
    void ModifyAttrib(const Ref<Npc>& attacker, int32_t skillId, const MagicAttrib& magic, bool isEndProcess);
    void ModifyAttribs(const Ref<Npc>& attacker, int32_t skillId, const List<MagicAttrib>& attributes, bool isEnd);

    // ---- What it may cost to show (NpcQuality.cpp)

    /// From its distance to the own player.
    void SetOptimizePriority(int32_t priority);
    /// Releases every mesh; false when there was none.
    bool Optimize();
    /// Allows exactly the mesh slots whose bits are set; false when nothing changes.
    bool UnOptimize(int32_t meshOptVal);
    void ProcessQuality();
    void SetShadowLevel(int32_t level);
    void SetSkinQuality(SkinQuality quality);
    void SetUpdateWhenOffScreen(bool update);
    void GetBundleQuality(int32_t part, int32_t& quality, bool& isBeautifulModel);
    static void BeautifulModelCount(const Ref<AvatarMesh>& mesh, int32_t part, bool isBeautifulModel);

private:
    bool HasIdleCycle() const { return kind == NpcKind::Player || kind == NpcKind::Pet || kind == NpcKind::FakePetNpc; }
    bool IsCasting() const;
    /// Whether the own player's moves are its own to report.
    bool ReportsMoves() const { return IsMainPlayer() && mRideMode != emRIDEMODE::RM_MULTI_PASSENGER; }
    bool HasTemplateClass(std::string_view className) const;
    void CreateActor(bool hasTemplate, Vector3 pos);
    void OverwriteCommand(NPC_DOING cmd, int32_t x = 0, int32_t y = 0, int32_t z = 0, Vector3 p = {});
    bool ExecuteCommand();
    /// Counts a tick; true when a wait that had been set is over.
    bool IsWaitOver() { return WaitForFrame() && mFrames.nTotalFrame != 0; }
    void StandFree();
    void ForEachFollower(void (*play)(GameActor&)) const;
    Ref<Npc> LivingCart() const;
    void SetIdlePhase(STANDTYPE phase, int32_t ticks);
    void PlayDeath(const Ref<Npc>& killer);
    Vector3 BeginForcedMove(NPC_DOING move, int32_t time, int32_t destX, int32_t destY);
    void OnForcedMove();
    void ShowSpeed(int32_t speed, bool isLimit);
    void ChangeFightState(NpcFightState state);
    void ChangeSafeAreaState(uint32_t state);
    void ChangeWarAreaState(uint32_t state);
    /// In engine units.
    void GiveActorSpeed(float speed);
    /// Moves the marker of where the server has the entity, when the actor shows one.
    void PlaceServerMarker(Vector3 marker);

    bool SendCast(const FightSkill& skill, int32_t x, int32_t y, Vector3 pos);
    bool Aim(const FightSkill& skill, int32_t x, int32_t y, Vector3 pos);
    int32_t ReadCastTiming(std::string_view actionName);
    void Strike();
    Ref<Npc> CastTarget() const;
    Ref<FightSkill> BeginDash(NPC_DOING dash);
    Ref<FightSkill> SkillToStep();
    void EmitFlyMissiles(const FightSkill& skill);
    void CastIfMissile(const Ref<FightSkill>& skill, const CMD_PARAM& aim);

    Ref<AvatarMesh> MainMesh() const;
    void CreateOwnMainMesh();
    bool TakeExtraPart(eNpcResPartLayer layer, ePlayerActorEquipPart part, int32_t resId);
    Ref<AvatarMesh> CreateExtraMesh(ePlayerActorEquipPart part, const std::string& partName);
    void LeaveRide();
    void MountHorse(emRIDEMODE mode, int32_t horseType);
    void TakeSeat();
    void SetRidingPose(std::string_view actionName);

    void PulseAura();
    void StepStateGraphics();
    void StepSkillStates();
    void KeepEffectPlaying(int32_t effectId);
    void SetAnimating(bool animating);
    void ProcessShadow();
    void ProcessSkinQuality();
    void ProcessMaterialQuality();
};
