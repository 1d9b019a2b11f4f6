/*
 * Runs the two sceneries of the role screen: a podium for each sex, whose actor is dressed anew
 * for the chosen role, and a presentation for each pair of faction and sex. `OnFrame` reads the
 * page from `ChooseRoleManager` and switches between them. Presentations start loading in the
 * first late frame on the page that creates a role, or earlier if `PlayRole` asks for one. The
 * load callback fills a slot of `mPresentations`, and its director marks the slot as loaded. A
 * request to play waits in `mCurPlayRoleIndex` until `OnFrame` finds that director.
 */
#include "app/role/ChooseRoleStage.h"

#include "actors/ActorDefine.h"
#include "actors/AvatarMesh.h"
#include "actors/GameActorManager.h"
#include "actors/bones/FakeHeadIKBone.h"
#include "app/role/ChooseRoleManager.h"
#include "assets/AssetLoadTool.h"
#include "assets/InstancePool.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/defines/GameEvents.h"
#include "core/defines/TagsLayers.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "map/camera/FreeLookCam.h"
#include "map/camera/GameCameraMgr.h"

using enum KE_WardrobeType;
using enum Actor::eMeshType;
using Part = ePlayerActorEquipPart;

namespace {

constexpr int32_t kSexCount = 2;

Ref<ChooseRoleStage>& Registered() { return Immortal<Ref<ChooseRoleStage>, ChooseRoleStage>(); }

bool IsOnPage(eChooseState page) {
    const Ref<ChooseState> current = ChooseRoleManager::Instance().currentState;
    return current && current->state == page;
}

// Searches hidden objects too, because a podium or presentation may be inactive at the time. The
// result is used unchecked, so `object` must have a camera beneath it.
Ref<Transform> CameraUnder(const Ref<SceneObject>& object) {
    return object->GetComponentInChildren<Camera>(Hidden::Include)->GetTransform();
}

// The main mesh is made right away because `Wear` and `RefreshFeature` use it without a check. Of
// the place's rotation only the turn about the vertical axis is taken, so a tilt is ignored.
Ref<GameActor> CreateActorAt(const Transform& place) {
    const Ref<GameActor> actor = GameActorManager::Instance()->Create(place.Position(), place.LocalScale(),
                                                                      place.EulerAngles().y, true, ShadowMode::On);
    actor->SetVisable(false);
    actor->CreateMesh(MainMesh, "", "");
    actor->SetLayer(TagsLayers::Player);
    return actor;
}

/// Hides it, and takes off all but its skeleton and body parts.
void ClearActor(Actor& actor) {
    actor.SetVisable(false);
    for (const Actor::eMeshType slot : {RideMesh, WingMesh, HugMesh, MaskMesh}) actor.ReleaseMesh(slot);
}

// An empty name leaves this part as it was, whereas `WearOnBack` takes the mesh off.
void Wear(Actor& actor, Part part, const std::string& name) {
    if (name.empty()) return;
    actor.mainMesh()->SetChildMesh(Underlying(part), ActorDefine::GetPlayerEquipmentBundleName(part, name), name,
                                   eAssetLoadQueue::Normal);
}

void WearOnBack(Actor& actor, const std::string& name) {
    if (name.empty())
        actor.ReleaseMesh(WingMesh);
    else
        actor.CreateMesh(WingMesh, ActorDefine::GetPlayerEquipmentBundleName(Part::Back, name), name);
}

}  // namespace

ChooseRoleStage::ChooseRoleStage() = default;
ChooseRoleStage::~ChooseRoleStage() = default;

Ref<ChooseRoleStage> ChooseRoleStage::Instance() { return Registered(); }

void ChooseRoleStage::OnCreate() {
    Registered() = this;
    // The child's position is the sex, so `mPodiums[sex]` holds only while the male podium comes
    // first. The actors are added in `OnStart`.
    for (int32_t sex = 0; sex < kSexCount; ++sex) {
        const Ref<SceneObject> podium = chooseRoleObj->Children()[sex];
        mPodiums.Add({podium, podium->GetComponentInChildren<FreeLookCam>(Hidden::Include), nullptr});
    }
    // The number of slots is fixed here, and `ToRoleIndex` counts on it. With a `maxCreateRoleNum`
    // of 5 there are 10.
    mPresentations.Resize(kSexCount * maxCreateRoleNum);
}

void ChooseRoleStage::OnStart() {
    for (Podium& podium : mPodiums)
        podium.actor = CreateActorAt(*podium.object->GetComponentInChildren<Animator>(Hidden::Include)->GetTransform());
    GameEvents::AddPlayerJoinStickEvent({this, &ChooseRoleStage::OnPlayerInput});
}

void ChooseRoleStage::OnFrame() {
    // On the `ChooseFace` page neither call below applies, so the scenery stays as the page before
    // left it.
    if (!ChooseRoleManager::Instance().currentState) return;
    if (IsOnPage(eChooseState::CreateRole)) CheckActive(true);
    if (IsOnPage(eChooseState::ChooseRole)) CheckActive(false);
    // An index of -1 means that nothing is waiting to be played.
    if (mCurPlayRoleIndex >= 0 && mPresentations[mCurPlayRoleIndex].director) PlayPendingRole();
}

void ChooseRoleStage::OnLateFrame() {
    if (!IsOnPage(eChooseState::CreateRole)) return;
    // `std::exchange` returns the old flag, so the loads start just once, on the first late frame
    // of this page. From the next one on, the heads are turned instead.
    if (!std::exchange(mIsLoadRoad, true)) return StartCreateRoles();
    for (const Presentation& presentation : mPresentations)
        if (presentation.head) presentation.head->RotateTowardTarget();
}

void ChooseRoleStage::OnDispose() {
    GameEvents::RemovePlayerJoinStickEvent({this, &ChooseRoleStage::OnPlayerInput});
    // The lists are emptied before their contents are released. A load that ends later finds no
    // slot, and its callback returns at once.
    for (const Podium& podium : std::exchange(mPodiums, {})) {
        // There is no actor yet if the stage goes before `OnStart` has run.
        if (!podium.actor) continue;
        podium.actor->ReleaseAll(true);
        GameActorManager::Instance()->Remove(podium.actor);
    }
    for (Presentation& presentation : std::exchange(mPresentations, {})) {
        AssetHolder::Release(presentation.holder);
        if (!presentation.director) continue;
        // Its camera must not be taken for the main one while it waits to be destroyed.
        presentation.director->Owner()->SetActive(false);
        DestroyLater(presentation.director->Owner());
    }
    // Undoes what `CheckActive` set while a page was shown.
    GameCameraMgr::Instance().SetValid(true);
}

// Called on each frame of both pages, so clearing and hiding are done only when `createRoleObj`
// has to change. The first frame that needs it active shows it and clears the podiums; on the next
// the two agree and that step is skipped.
void ChooseRoleStage::CheckActive(bool needActive) {
    GameCameraMgr::Instance().SetValid(false);
    // `PlayRole` may have left this camera on for a presentation that has not come yet.
    if (!needActive) preloadCamera->SetActive(false);
    if (createRoleObj->Active() != needActive) {
        createRoleObj->SetActive(needActive);
        // Switching the two parent objects is not enough. The presentations are put under the
        // owner of `InstancePool`, and the actors come from `GameActorManager`, so each kind is
        // hidden by its own call.
        needActive ? ClearPodiums() : HidePresentations();
    }
    chooseRoleObj->SetActive(!needActive);
}

void ChooseRoleStage::ClearPodiums() {
    for (const Podium& podium : mPodiums) ClearActor(*podium.actor);
}

void ChooseRoleStage::HidePresentations() {
    for (const Presentation& presentation : mPresentations)
        if (presentation.director) presentation.director->Owner()->SetActive(false);
}

void ChooseRoleStage::ChooseRole(int32_t sex, int32_t faction, uint32_t helmId, uint32_t hairId, uint32_t clothId,
                                 uint32_t weaponId, uint32_t backId, const List<uint16_t>&) {
    const Podium& shown = mPodiums[sex];
    // Works for 0 and 1 only, which `ChooseRoleManager` checks before it calls.
    const Podium& other = mPodiums[1 - sex];
    shown.actor->SetVisable(true);
    ClearActor(*other.actor);
    shown.object->SetActive(true);
    other.object->SetActive(false);
    // Only the rig of the podium that goes away is reset. Choosing another role of the same sex
    // therefore keeps the angle the player has turned to.
    other.rig->Reset();
    RefreshFeature(sex, faction, helmId, hairId, clothId, weaponId, backId);
}

void ChooseRoleStage::RefreshFeature(int32_t sex, int32_t faction, uint32_t helmId, uint32_t hairId, uint32_t clothId,
                                     uint32_t weaponId, uint32_t backId) {
    const Podium& shown = mPodiums[sex];
    Actor& actor = *shown.actor;
    const ActorDesc skeleton = ActorDefine::CreateShowPlayerActorDesc(sex, faction);
    actor.mainMesh()->SetSkeleton(skeleton.skeletonBuddle, skeleton.skeletonName, eAssetLoadQueue::Normal);
    // Names depend on the sex as well, so one id can stand for a different mesh on each podium.
    const auto nameOf = [sex](KE_WardrobeType type, uint32_t id) { return WardrobeSetting::GetResName(type, id, sex); };
    Wear(actor, Part::Helm, nameOf(emWARDROBE_HEAD, helmId));
    // Hair goes into the `Headdress` part, while `Helm` takes what the wardrobe files under the
    // head.
    Wear(actor, Part::Headdress, nameOf(emWARDROBE_HAIR, hairId));
    Wear(actor, Part::Body, nameOf(emWARDROBE_CLOTHES, clothId));
    Wear(actor, Part::Weapon, nameOf(emWARDROBE_WEAPON, weaponId));
    WearOnBack(actor, nameOf(emWARDROBE_BACK, backId));
    // The head follows the camera of this podium's own rig.
    actor.mainMesh()->SetHeadBoneLookTarget(CameraUnder(shown.object));
}

void ChooseRoleStage::ChooseClothes(int32_t sex, const Ref<KWardrobeData>& data) {
    Wear(*mPodiums[sex].actor, Part::Body, sex == 0 ? data->szResMale : data->szResFemale);
}

void ChooseRoleStage::ChooseHair(int32_t sex, const Ref<KWardrobeData>& data) {
    Wear(*mPodiums[sex].actor, Part::Headdress, sex == 0 ? data->szResMale : data->szResFemale);
}

int32_t ChooseRoleStage::ToRoleIndex(int32_t factionId, int32_t sex) const {
    const bool exists = factionId >= 1 && factionId <= maxCreateRoleNum && sex >= 0 && sex < kSexCount;
    // Sexes lie side by side within a faction: faction 3 with sex 1 gives (3 - 1) * 2 + 1 = 5. For
    // 5 factions the last index is 9, which just fits the 10 slots.
    return exists ? (factionId - 1) * kSexCount + sex : -1;
}

void ChooseRoleStage::StartCreateRoles() {
    for (int32_t faction = 1; faction <= maxCreateRoleNum; ++faction)
        for (int32_t sex = 0; sex < kSexCount; ++sex) LoadCreateRoleRes(faction, sex);
}

void ChooseRoleStage::LoadCreateRoleRes(int32_t factionId, int32_t sex) {
    Presentation& presentation = mPresentations[ToRoleIndex(factionId, sex)];
    // A holder means that the asset was asked for already, perhaps by `PlayRole` before
    // `StartCreateRoles` got to it.
    if (presentation.holder) return;
    // Faction 3 with sex 1 gives the asset "CreateRole03_Female" in the bundle
    // "createrole/createrole03_female".
    const std::string name = Format("CreateRole{0:D2}_{1}", factionId, sex == 0 ? "Male" : "Female");
    presentation.holder = AssetLoadTool::Instance().LoadAsset("createrole/" + Text::ToLower(name), name,
                                                              {this, &ChooseRoleStage::OnLoadCreateRoleCallBack});
}

void ChooseRoleStage::OnLoadCreateRoleCallBack(const Ref<AssetHolder>& holder) {
    // The holder is the only link from a finished load to its slot, so it must be stored in the
    // slot before this runs.
    Presentation* presentation = mPresentations.Find([&](const Presentation& slot) { return slot.holder == holder; });
    if (!presentation) return;
    const Ref<SceneObject> original = holder->Asset.As<SceneObject>();
    // A slot whose asset fails here keeps its holder but gets no director, so it goes on counting
    // as not loaded.
    if (!original || !original->GetComponent<AnimationPlayer>())
        return Log::Error("Role choice: {0} is not a presentation", holder->AssetName);

    const Ref<SceneObject> object = Instantiate(original, InstancePool::Instance().Owner());
    // Stays inactive until `PlayPendingRole` picks it, so loading in the background shows nothing.
    object->SetActive(false);
    presentation->director = object->GetComponent<AnimationPlayer>();
    presentation->head = New<FakeHeadIKBone>();
    if (const Ref<SceneObject> head = object->FindDescendant("Bip001 Head"))
        presentation->head->bone = head->GetTransform();
    presentation->rig = object->GetComponentInChildren<FreeLookCam>(Hidden::Include);
    if (const Ref<FreeLookCam>& rig = presentation->rig) {
        rig->GetTransform()->SetLocalPosition({});
        // The rig stays off until `TakeOverPresentationRig` hands it to the player. Without a rig,
        // the head gets no target to turn to.
        rig->SetEnabled(false);
        rig->Reset2();
        presentation->head->target = CameraUnder(rig->Owner());
    }
}

void ChooseRoleStage::PlayRole(int32_t, int32_t factionId, int32_t sex) {
    const int32_t index = ToRoleIndex(factionId, sex);
    if (index < 0) return Log::Error("Role choice: no presentation for faction {0} and sex {1}", factionId, sex);
    // A later request replaces one that still waits. If index 4 is asked for and then 5 before 4
    // has loaded, only 5 plays.
    mCurPlayRoleIndex = index;
    // `OnFrame` plays a loaded one, so the camera for waiting is not needed.
    if (mPresentations[index].director) return;
    preloadCamera->SetActive(true);
    LoadCreateRoleRes(factionId, sex);
}

// Stops and hides the loaded presentations, including the one about to play, so that it starts
// afresh and alone. Their rigs go back to the disabled state they had after loading, which takes
// control from the player again.
void ChooseRoleStage::PlayPendingRole() {
    preloadCamera->SetActive(false);
    for (const Presentation& presentation : mPresentations) {
        if (!presentation.director) continue;
        presentation.director->Stop();
        presentation.director->Owner()->SetActive(false);
        if (!presentation.rig) continue;
        presentation.rig->SetEnabled(false);
        presentation.rig->Reset2();
    }
    // Taking the index out makes the request count once. If it stayed, `OnFrame` would restart the
    // presentation on each frame.
    const Ref<AnimationPlayer> director = mPresentations[std::exchange(mCurPlayRoleIndex, -1)].director;
    director->Owner()->SetActive(true);
    director->Play();
}

bool ChooseRoleStage::IsPlay() const {
    return mPresentations.Any([](const Presentation& slot) { return slot.director && slot.director->IsPlaying(); });
}

bool ChooseRoleStage::AllActsIsReady() const {
    // A podium holds this back while it has no actor, as before `OnStart`, or no main mesh, or a
    // mesh that is still loading.
    return !mPodiums.Any([](const Podium& podium) {
        return !podium.actor || !podium.actor->mainMesh() || podium.actor->mainMesh()->IsAnyMeshInLoading();
    });
}

bool ChooseRoleStage::AllCreateRoleIsReady() const {
    // Slots that nobody has asked for count as not ready too. With no slots at all the answer is
    // true.
    return !mPresentations.Any([](const Presentation& slot) { return !slot.director; });
}

// Unlike `AllCreateRoleIsReady`, this passes over slots without a holder, as their load has not
// been asked for.
std::string ChooseRoleStage::AwaitedPresentation() const {
    const Presentation* late =
        mPresentations.Find([](const Presentation& slot) { return slot.holder && !slot.director; });
    return late ? late->holder->AssetName : "";
}

// The selected sex finds the podium's rig, and the selected faction and sex find the
// presentation's. On the `ChooseFace` page there is no rig, so the input is dropped.
void ChooseRoleStage::OnPlayerInput(const std::optional<Vector2>&, Vector2 axis1, float) {
    Ref<FreeLookCam> rig;
    if (IsOnPage(eChooseState::ChooseRole)) rig = mPodiums[ChooseRoleManager::Instance().curSelSex].rig;
    if (IsOnPage(eChooseState::CreateRole)) rig = TakeOverPresentationRig();
    if (!rig) return;
    rig->TurnLookAngleOff(axis1.x);
    rig->TurnTiltAngleOff(-axis1.y);
}

Ref<FreeLookCam> ChooseRoleStage::TakeOverPresentationRig() {
    const ChooseRoleManager& choice = ChooseRoleManager::Instance();
    const int32_t index = ToRoleIndex(choice.curSelFaction, choice.curSelSex);
    // No faction selected yet gives -1. While a presentation plays, its camera is not the player's
    // to turn.
    if (index < 0 || IsPlay()) return nullptr;
    const Ref<FreeLookCam> rig = mPresentations[index].rig;
    // Runs on the first input after the presentation has ended. Later input finds the rig enabled
    // and skips `Revert`, so the turns add up.
    if (rig && !rig->Enabled()) {
        rig->Revert();
        rig->SetEnabled(true);
    }
    return rig;
}
