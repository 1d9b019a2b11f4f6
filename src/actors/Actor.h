#pragma once

#include <array>

#include "actors/ActorTypes.h"
#include "actors/AvatarShadow.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"
#include "engine/scene/StepForesight.h"

class Actor;
class Animator;
class AvatarMesh;
class FlyMountObj;
class NavigationAgent;
class Npc;
class Tween;

/// One entry of the actor's state table. Any handler may be missing, as may the state that is handed to it.
struct ActorActionState {
    using OnEnter = void (Actor::*)(const ActorActionState* previous);
    using OnUpdate = void (Actor::*)();
    using OnLeave = void (Actor::*)(const ActorActionState* next);

    eActorAnimatorTag tag = eActorAnimatorTag::Stand;
    OnEnter onEnter = nullptr;
    OnUpdate onUpdate = nullptr;
    OnLeave onLeave = nullptr;
};

/// Shows one character: up to five meshes that animate together, carried over the navigation mesh.
/// It never decides that a movement is over; whoever drives it does. Take one from `GameActorManager`.
class Actor : public Component, public StepForesight {
public:
    enum class eMeshType : int32_t { MainMesh, RideMesh, WingMesh, HugMesh, MaskMesh, Num };
    /// None, a plate, and the meshes flattened onto the ground.
    enum class eShadowLevel : int32_t { Low, Middle, High };
    enum class eActorShaderLayer : int32_t { basic, hideEffect, depth, flashColor, fade, Shadow, Reflection };

    /// How many seconds the armed stances outlast the last fight mark.
    static constexpr float FightStateTimeDuration = 6;
    /// As `desPos`: wherever the actor is.
    static constexpr Vector3 kCurrentPosition{1, 1, 1};

    /// Added by the first `SetPosition`.
    Ref<NavigationAgent> navMeshAgent;
    /// Where the next position fix puts it.
    Vector3 desPos = kCurrentPosition;
    /// The goal of a straight movement, and that of a path yet to be planned; zero is none.
    Vector3 movePos;
    Vector3 pathPos;
    bool isPlayerCtrl = false;
    /// Change it with `SetVisable`.
    bool isShow = true;
    /// The server's id of the entity; 0 while pooled.
    uint32_t userId = 0;

    /// The controllers' hashes of the enumerators' names, by value.
    static const List<int32_t>& stateParamHashes();
    static const List<int32_t>& stateTagHashes();

    const Ref<Transform>& cachedTransform() const { return mTrans; }
    void SetUserId(uint32_t id) { userId = id; }
    void SetDesc(const ActorDesc& value) { desc = value; }
    /// Empty when the entity is gone.
    Ref<Npc> GetNpc() const;
    /// Makes it fit for its pool.
    void Clear();

    // Parameters reach every mesh but the wings, and are kept for meshes that load later.
    bool SetFloat(eActorAnimatorParam param, float value);
    bool SetBool(eActorAnimatorParam param, bool value);
    bool SetInt(std::string_view name, int32_t value);
    /// The newest trigger replaces any that is pending.
    bool SetTrigger(eActorAnimatorParam param);
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    bool ResetAllTriggers();

    /// Null when it is in none, as when dead.
    NOT_REFLECTED const ActorActionState* currentState() const { return mCurrentState; }
    void ChangeAnimatorState(eActorAnimatorTag tag);
    void UpdateCurrentState();
    /// With an end time of 0, the mark is now.
    void MarkFightState(bool isFight, float fightStateEndTime = 0);

    virtual void Stand();
    virtual void Run();
    virtual void Knock() { SetTrigger(eActorAnimatorParam::Knock); }
    virtual void Drag() { SetTrigger(eActorAnimatorParam::Drag); }
    virtual void Move2Pos(Vector3 pos) { movePos = pos; }
    virtual void Path2Pos(Vector3 pos) { pathPos = pos; }
    virtual void Damage();
    virtual void Kill() { SetTrigger(eActorAnimatorParam::Dead); }
    /// `pos` is where it lands.
    virtual void KillFly(Vector3 pos, float flyHeight, float flyDuration, float flyAnimatorScale);
    virtual void Hurt() {}
    virtual void Sit() {}
    virtual void Revive() { SetTrigger(eActorAnimatorParam::Stand); }
    virtual void Standarmless();
    virtual void Idle() { SetTrigger(eActorAnimatorParam::Idle); }
    virtual void Talk() { SetTrigger(eActorAnimatorParam::Talk); }
    virtual void Dodge() {}
    virtual void RunAttack(Vector3 pos) { movePos = pos; }
    virtual void RushAttack(Vector3 pos) { movePos = pos; }
    virtual void MoveAndAttack() {}
    virtual void Float(float duration);
    /// Follows the prepared path of that number, from `flyTime` seconds into it.
    virtual void FlyAnim(int32_t flyPath, float flyTime);

    /// Snaps it onto the navigation mesh too, as soon as no map is loading.
    void SetPosition(Vector3 pos);
    void FixPosition();
    void NotifyFixPosition(bool fix) { mNeedFixPos = fix; }
    void SetMoveSpeed(float speed);
    /// Also holds the state's movement until the next logic tick.
    void ClearPath();
    bool IsPathOver() const;
    void SetPlayerControl(bool control);
    void FaceTo(Vector3 pos);
    /// Seat 0 is the driver's.
    void SetMountOwner(const Ref<Actor>& owner, int32_t pos);
    /// For an escort cart: whom it follows.
    void SetBiaoCheOwner(const Ref<Actor>& owner, bool needCalclateBound);
    std::string GetRideBoneName() const;
    bool CalcCameraLookTarget(Ref<Transform>& target, Vector3& targetOffset) const;

    /// Empty for an empty slot.
    Ref<AvatarMesh> GetMesh(eMeshType type) const;
    Ref<AvatarMesh> mainMesh() const { return GetMesh(eMeshType::MainMesh); }
    Ref<AvatarMesh> rideMesh() const { return GetMesh(eMeshType::RideMesh); }
    Ref<AvatarMesh> wingMesh() const { return GetMesh(eMeshType::WingMesh); }
    Ref<AvatarMesh> hugMesh() const { return GetMesh(eMeshType::HugMesh); }
    Ref<AvatarMesh> maskMesh() const { return GetMesh(eMeshType::MaskMesh); }
    /// The bone is the mount's own for `RideMesh`, and otherwise the body's.
    void CreateMesh(eMeshType type, const std::string& abName, const std::string& resName, Vector3 scale = Vector3(1),
                    std::string_view bindBoneName = "");
    void CreateHugMesh(const std::string& abName, const std::string& resName, int32_t sex, Vector3 scale,
                       std::string_view bindBoneName);
    /// False when the slot was empty.
    bool ReleaseMesh(eMeshType type);
    void ReleaseAll(bool bClearAnimatorParam);
    void ClearRecycledMeshes();

    // These also hold for meshes that are created later.
    void SetVisable(bool show);
    void SetLayer(int32_t layer);
    int32_t GetLayer() const { return mLayer; }
    void SetScale(Vector3 scale);
    void Zoom(float scale);
    void UnZoom() { Zoom(1); }
    void SetSkinQuality(SkinQuality quality);
    void SetUpdateWhenOffScreen(bool update);
    /// Any mode but `Off` casts the engine's shadows, in place of the flattened meshes.
    void SetShadow(bool shadow, ShadowMode shadowMode);
    void ActivateShadow(bool active);
    /// An `eShadowLevel`; any other number changes nothing.
    void SetShadowLevel(int32_t level);
    /// Every flash has the colour of its shader.
    void FlashDmgColor(Color color = Color::White());

protected:
    void OnCreate() override;
    void OnDispose() override;

private:
    static constexpr size_t kSlots = static_cast<size_t>(eMeshType::Num);

    struct DeadFlyStateDesc {
        /// Start, top and landing point.
        std::array<Vector3, 3> deadFlyPaths;
        float flyHeight = 0;
        float flyDuration = 0;
        float flyAnimatorScale = 0;
        Ref<Tween> flight;
    };

    /// What a mesh's flattened shadow was last given. Its avatar's epoch tells whether the materials still hold it.
    struct SentShadow {
        int32_t epoch = -1;
        Ref<Texture> shadowTex;
        Vector4 worldPos;
        Vector4 projDir;
        Vector4 plane;
    };

    struct FloatStateDesc {
        /// The height, from time 0 to 1.
        Curve curve;
        float curFlyTime = 0;
        float flyDuration = 0;
    };

    void OnFrame() override;
    void OnLateFrame() override;
    void ForeseeFrame(int32_t depth) const override;
    size_t FrameFootprint() const override;

    static const ActorActionState* FindState(eActorAnimatorTag tag);
    bool IsArmed() const;
    bool IsLocalPlayer() const;
    template <class Act>
    void ForEachAnimator(const Act& act) const;
    /// The mount's when there is one, and else the body's.
    Ref<AvatarMesh> LeadingMesh() const;

    void UpdateMove();
    void FollowPath();
    /// Gives the point that it stepped from, if it did.
    std::optional<Vector3> StepTowardsMovePos();
    void LeaveMove(const ActorActionState* next);
    void UpdateAttackRun();
    void Slide(Vector3 direction);
    void SlideForward();
    void SlideBackward();
    void EnterDeadFly(const ActorActionState* previous);
    void StopDeadFly();
    void EnterFloat(const ActorActionState* previous);
    void UpdateFloat();
    void LeaveFloat(const ActorActionState* next);
    void SetFloatHeight(float share);
    void EnterFly(const ActorActionState* previous);
    void UpdateFly();
    void LeaveFly(const ActorActionState* next);
    void DropFlyMount();
    void EnableAgent(bool enabled);
    void ResetAgentPath();

    void UpdateBindBone();
    void UpdateWindBone() { BindOrPark(eMeshType::WingMesh); }
    void UpdateMaskBone();
    void UpdateRideBone();
    void UpdateHugBone() { BindOrPark(eMeshType::HugMesh); }
    void BindOrPark(eMeshType type);
    const std::string& BoneNameOf(eMeshType type) const { return mMeshType2BoneName[static_cast<size_t>(type)]; }

    Ref<AvatarMesh> AllocOrGetMesh(eMeshType type);
    static void InitAvatarMeshMtrl(AvatarMesh& mesh, eMeshType type);
    void LoadMesh(eMeshType type, const std::string& abName, const std::string& resName, Vector3 scale,
                  std::string_view bindBoneName);
    void OnResLoaded(const Ref<AvatarMesh>& mesh, int32_t part);
    void ApplyShadow(AvatarMesh& mesh, bool active) const;
    void UpdateMeshShadow(eMeshType type);
    template <class Act>
    void ForEachMesh(const Act& act) const {
        for (const Ref<AvatarMesh>& mesh : mMeshes)
            if (mesh) act(mesh);
    }

    // What every frame reads comes first, together.
    Ref<Transform> mTrans;
    /// The logic tick of the last `ClearPath`.
    uint32_t currentFrame = 0;
    const ActorActionState* mCurrentState = nullptr;
    Ref<ActorAnimatorCache> mParameters = New<ActorAnimatorCache>();
    std::array<Ref<AvatarMesh>, kSlots> mMeshes;
    bool mNeedFixPos = false;
    bool mShadow = false;
    ShadowMode mShadowMode = ShadowMode::Off;
    WeakRef<Actor> mMountOwner;
    WeakRef<Actor> mBiaoCheOwner;
    std::array<SentShadow, kSlots> mSentShadows;

    std::array<std::string, kSlots> mMeshType2BoneName;
    std::array<Ref<AvatarMesh>, kSlots> mRecycledMeshes;
    Vector3 mScale{1};
    DeadFlyStateDesc mDeadFlyDesc;
    FloatStateDesc mFloatDesc;
    Ref<FlyMountObj> mFlyMountObj;
    int32_t mLayer = 0;
    SkinQuality mSkinQuality = SkinQuality::Auto;
    bool mUpdateWhenOffscreen = false;
    int32_t mMountPos = 0;
    float mLastInFightTime = 0;
    AvatarShadow avatarShadow{*this};

public:
    // Read when the actor is set up, and so kept apart from what every frame reads.
    ActorDesc desc;
};
