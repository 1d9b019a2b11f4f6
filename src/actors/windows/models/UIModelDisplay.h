#pragma once

#include <optional>

#include "actors/windows/models/UIModelDisplayData.h"
#include "base/Dictionary.h"

class AvatarMesh;
class Camera;
class InstanceHolder;
class StateEffect;
struct KSTATEEFFECT_DATA;

/// Shows a model in a window. The model stands on a stage of its own far above the world, with its own camera, and
/// appears once all of it has loaded. The stage outlasts scenes and the hiding of the window, until it is released.
class UIModelDisplay final : public Component {
public:
    /// Copied to make the camera, when set.
    Ref<SceneObject> CustomCamera;

    /// In a request for "self", the names have become those of the player's skeleton.
    const std::optional<UIModelDisplayData>& CurLoadData() const { return mCurDisplayData; }
    const Ref<SceneObject>& RootNodeObj() const { return mRootNodeObj; }
    const Ref<AvatarMesh>& ModelMesh() const { return mAvatarMesh; }
    const Ref<Camera>& ModelCamera() const { return mCamera; }

    /// Replaces whatever is shown.
    void LoadModelAndEffect(UIModelDisplayData data);
    void ReleaseModelAndEffect();

    /// The ids are resource ids with `bResId2Name`, and otherwise the wardrobe's. A part whose id names nothing stays
    /// as it is, except that the back piece is taken off.
    void RefreshFeature(int32_t sex, uint32_t faction, uint32_t hairId, uint32_t clothId, uint32_t weaponId,
                        uint32_t backId, const List<uint16_t>& makeData, uint32_t headId, bool bResId2Name);
    void CreateWingMesh(const std::string& abName, const std::string& resName);

    // Effects wait for the model.
    void SwitchEffect(const std::string& effectAbName, const std::string& effectResName, const std::string& bindObj,
                      Vector3 bindOffset);
    void PlaySpecialEffectBySkillId(int32_t skillId);
    /// A skill beyond the end of `levels` has level 1.
    void PlaySpecialEffectBySkillIds(List<int32_t> skillids, List<int32_t> levels = {});

    void PlayAnimByTrigger(const std::string& trgger);
    /// Plays the request's first state once the model is ready.
    NOT_REFLECTED Routine PlayAnim();
    NOT_REFLECTED Routine DelayShow(bool isSelf);
    /// Fades the picture to grey over `duration` seconds.
    void SetCameraGray(bool enable, float duration);

private:
    void OnActivate() override;
    void OnDeactivate() override { mWaitPlayAnim = false; }
    void OnFrame() override;
    void OnDispose() override { ReleaseModelAndEffect(); }

    /// Throws when nothing has been asked for.
    UIModelDisplayData& Request();
    bool IsModelComplete() const;
    static int32_t AllocModelId();
    static void DeallocModelId(int32_t slot);

    void LoadModel();
    void CopyOwnPlayer();
    void SetCamera(bool isSelf);
    void ReleaseStage();
    void HideUntilReady();
    void Reveal();
    void PlayFirstState();
    void CheckAnimComplete();
    Routine CheckModelReady();
    void StartReflection();
    Routine WaitAddReflection();

    AvatarMesh& GetOrAddWing();
    void ChooseWingBone(const std::string& resName);
    void RemoveWing();
    void PlaceWing();

    void UpdateEffects();
    void LoadModelEffect();
    Ref<StateEffect> ShowStateEffect(const KSTATEEFFECT_DATA& row);
    void OnEffectLoaded(const Ref<InstanceHolder>& holder);
    void ReleaseEffect();

    std::optional<UIModelDisplayData> mCurDisplayData;
    /// The stage's slot; 0 is none.
    int32_t mModelId = 0;
    Ref<SceneObject> mRootNodeObj;
    Ref<Camera> mCamera;
    Ref<AvatarMesh> mAvatarMesh;
    Ref<AvatarMesh> mWingMesh;
    std::string mWingBindBone;
    /// The mirror images.
    List<Ref<EngineObject>> mCacheObj;
    Ref<RunningRoutine> mReflectionRoutine;
    bool mWaitMeshReady = false;
    bool mWaitPlayAnim = false;
    bool mWaitAddReflection = false;

    Ref<StateEffect> mModelEffect;
    std::optional<List<Ref<StateEffect>>> mModelEffects;
    /// What the scaled instances must have again when they go back to their pool.
    Dictionary<Ref<SceneObject>, Vector3> mTemplateScales;
    bool mWaitLoadModelEffect = false;
    // What waits, unless it is the request's own effect.
    int32_t mSkillId = 0;
    std::optional<List<int32_t>> mSkillIds;
    List<int32_t> mLevels;
};

/// Shows the model that its template names, for as long as it exists.
class AutoDisplayModelOnUI final : public Component {
public:
    UIModelDisplayData ModelDisplayData;
    /// Added to its own object when there is none.
    Ref<UIModelDisplay> ModelDisplay;

    void Reload();

private:
    void OnCreate() override;
    void OnDispose() override;

    bool mInit = false;
};
