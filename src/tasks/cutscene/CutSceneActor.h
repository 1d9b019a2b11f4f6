#pragma once

#include "actors/ActorTypes.h"
#include "base/Dictionary.h"
#include "engine/animation/SequencePlayer.h"
#include "engine/scene/Component.h"

class AnimationClip;
class CutScene;
class GameActor;

namespace CutSceneActors {
/// The yaw of a marker against the world's forward axis, in degrees; to the left of it is negative.
float FacingAngle(const Transform& marker);
}  // namespace CutSceneActors

/// One performer of a cut scene that its action lists move, animate, hide or kill. At load it builds a world actor
/// from its description, or from the local player's look.
class CutSceneActor final : public Component {
public:
    ActorDesc actorDesc;
    bool localPlayer = false;
    /// A non-player actor with 1 or more stands for somebody else and gets no world actor.
    int32_t coupleIndex = 0;
    bool hideShadow = false;
    Ref<CutScene> cutSceneParent;

    /// Renames the marker to the description's name.
    void Load();
    /// The model has loaded, or the actor deliberately has none.
    bool IsReady() const;
    /// Its model's skeleton cannot be loaded, so it will never be ready.
    bool HasFailed() const;
    /// Takes the world actor away at once.
    void Release();
    /// The world actor, absent until `Load` and after `Release`.
    Ref<GameActor> GetActor() const { return mActor; }
    /// The name of the world actor's object; empty without one.
    std::string GetName() const;
    /// For authoring: destroys every child of the marker at once.
    void RemoveModels();

private:
    Ref<GameActor> mActor;
};

/// One clip of the cut scene's track director, played on whatever object is bound to its track.
class CutSceneTrack final : public SequenceAsset {
public:
    std::string trackName;
    Ref<AnimationClip> clip;

    NOT_REFLECTED Ref<SequenceBehaviour> CreateBehaviour(const Ref<SceneObject>& owner) const override;
};

/// The objects bound to the tracks of one director, beside it on the director's object.
class CutSceneTrackBinder final : public Component {
public:
    void Bind(const std::string& trackName, const Ref<SceneObject>& target);
    Ref<SceneObject> Bound(std::string_view trackName) const;

private:
    Dictionary<std::string, WeakRef<SceneObject>> mBound;
};

/// A performer whose animation comes from the tracks of the cut scene's director: the director moves the marker,
/// and the actor follows it.
class CutSceneTLActor final : public Component {
public:
    ActorDesc actorDesc;
    bool localPlayer = false;
    bool hideShadow = false;
    /// The player's copy leaves out the weapon.
    bool hideWeapon = false;
    Ref<SequencePlayer> director;
    /// The director's tracks to bind the actor into, for a female player, a male player and anybody else.
    List<std::string> femaleTrackName;
    List<std::string> maleTrackName;
    List<std::string> npcTrackName;

    void Load();
    /// Its tracks are bound.
    bool IsReady() const { return mIsBind; }
    bool HasFailed() const;
    void Release();
    Ref<GameActor> GetActor() const { return mActor; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void BindTracks();

    Dictionary<std::string, Ref<CutSceneTrack>> mBindingDict;
    Ref<GameActor> mActor;
    bool mIsBind = false;
    List<std::string> mCurTrackName;
};
