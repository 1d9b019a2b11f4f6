#pragma once

#include <optional>

#include "base/Math.h"
#include "engine/scene/Component.h"

class AnimationPlayer;
class AssetHolder;
class FakeHeadIKBone;
class FreeLookCam;
class GameActor;
struct KWardrobeData;

/// Shows the roles behind the role window: the chosen one on a podium, or the presentation of a faction to create.
/// It follows the page and the selections of `ChooseRoleManager`.
class ChooseRoleStage final : public Component {
public:
    /// Factions 1 to this have a presentation for each sex.
    int32_t maxCreateRoleNum = 0;
    /// The view while a presentation is still loading.
    Ref<SceneObject> preloadCamera;
    Ref<SceneObject> createRoleObj;
    /// Its children are the podiums, the male one first. Each has a camera rig, and an animator where the role stands.
    Ref<SceneObject> chooseRoleObj;

    ChooseRoleStage();
    ~ChooseRoleStage() override;

    /// Empty outside the role scene.
    static Ref<ChooseRoleStage> Instance();

    void ChooseRole(int32_t sex, int32_t faction, uint32_t helmId, uint32_t hairId, uint32_t clothId, uint32_t weaponId,
                    uint32_t backId, const List<uint16_t>& makeData);
    void ChooseClothes(int32_t sex, const Ref<KWardrobeData>& data);
    void ChooseHair(int32_t sex, const Ref<KWardrobeData>& data);
    /// Plays the presentation as soon as it is loaded, unless another is asked for first.
    void PlayRole(int32_t nCamp, int32_t factionId, int32_t sex);
    bool IsPlay() const;
    bool AllActsIsReady() const;
    bool AllCreateRoleIsReady() const;
    /// The name of one that was asked for and has not come; empty when there is none.
    std::string AwaitedPresentation() const;

private:
    struct Podium {
        Ref<SceneObject> object;
        Ref<FreeLookCam> rig;
        Ref<GameActor> actor;
    };

    /// It is loaded once it has a director.
    struct Presentation {
        Ref<AssetHolder> holder;
        Ref<AnimationPlayer> director;
        Ref<FreeLookCam> rig;
        Ref<FakeHeadIKBone> head;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDispose() override;
    void OnPlayerInput(const std::optional<Vector2>& axis0, Vector2 axis1, float axis2);
    Ref<FreeLookCam> TakeOverPresentationRig();

    /// Shows the scenery of the page that creates a role, or else that of the podiums.
    void CheckActive(bool needActive);
    void ClearPodiums();
    void HidePresentations();
    void RefreshFeature(int32_t sex, int32_t faction, uint32_t helmId, uint32_t hairId, uint32_t clothId,
                        uint32_t weaponId, uint32_t backId);

    /// -1 for a faction or sex without a presentation.
    int32_t ToRoleIndex(int32_t factionId, int32_t sex) const;
    void StartCreateRoles();
    void LoadCreateRoleRes(int32_t factionId, int32_t sex);
    void OnLoadCreateRoleCallBack(const Ref<AssetHolder>& holder);
    void PlayPendingRole();

    List<Podium> mPodiums;
    List<Presentation> mPresentations;
    int32_t mCurPlayRoleIndex = -1;
    bool mIsLoadRoad = false;
};
