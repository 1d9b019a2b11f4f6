/*
 * Builds a stage for each request, keeps the picture hidden while the model loads, and takes
 * everything down again before the next request. The stored request is the shared state: loading,
 * effects, animation and the routines read it through Request, and OnFrame idles without it.
 * OnFrame polls for the finished model and then reveals it, while callbacks and mirror images wait
 * in routines of their own. AutoDisplayModelOnUI drives the same path from a fixed template.
 */
#include "actors/windows/models/UIModelDisplay.h"

#include "actors/AvatarMesh.h"
#include "actors/windows/models/UIModelCameraControll.h"
#include "base/Text.h"
#include "combat/states/StateEffect.h"
#include "core/defines/TagsLayers.h"
#include "engine/animation/Animator.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/scene/Instantiate.h"
#include "map/audio/AudioManager.h"
#include "map/effects/GreyScreen.h"
#include "map/windows/UICameraFog.h"
#include "ui/IUIHelper.h"
#include "ui/UIHelper.h"
#include "ui/models/RenderToUITexture.h"
#include "ui/models/RotateObj.h"
#include "ui/models/UIModelCameraInfoSetting.h"

namespace {

/// What the script table "UIHelper" makes for a model in a window: the mirror images of its body and of its wings.
class ModelMirrors final : public LuaInterface {
public:
    using Objects = List<Ref<EngineObject>>;

    Objects AddReflection(const Ref<AvatarMesh>& avatarMesh, const List<Ref<SkinnedRenderer>>& renderers) const {
        return Call<Objects>(__func__, avatarMesh, renderers);
    }
    Objects AddWingReflection(const Ref<AvatarMesh>& avatarMesh) const { return Call<Objects>(__func__, avatarMesh); }
};

constexpr std::string_view kOwnPlayer = "self";
constexpr std::string_view kLightPath = "Light/UILight";
constexpr int32_t kSlotCount = 100;
// Slot 1 stands at 1000 + 200 * 1 = 1200, slot 2 at 1400.
constexpr float kGroundFloor = 1000;
/// More than a camera sees, so that each has only its own stage in view.
constexpr float kSlotHeight = 200;
constexpr float kNearClip = 1;
// Less than the height between two slots, so the stage above or below stays out of reach.
constexpr float kFarClip = 100;

// One table for all displays, since their stages share the same space.
HashSet<int32_t>& _IdTable() { return Immortal<HashSet<int32_t>, UIModelDisplay>(); }

}  // namespace

// Gives the lowest free slot, as Add fails for one that is taken. With 1 and 2 in use and 1 then
// released, the next stage gets 1 again.
int32_t UIModelDisplay::AllocModelId() {
    for (int32_t slot = 1; slot <= kSlotCount; ++slot)
        if (_IdTable().Add(slot)) return slot;
    return kSlotCount;
}

void UIModelDisplay::DeallocModelId(int32_t slot) { _IdTable().Remove(slot); }

// The reference points into the stored request, so changes made through it last, and it must not
// be kept beyond ReleaseStage.
UIModelDisplayData& UIModelDisplay::Request() {
    if (!mCurDisplayData) throw StateError("No model has been asked for");
    return *mCurDisplayData;
}

// False without a model, so it can be polled at any time. The skeleton and the meshes load
// separately, and both must be done.
bool UIModelDisplay::IsModelComplete() const {
    return mAvatarMesh && mAvatarMesh->IsUIModelReady() && !mAvatarMesh->IsAnyMeshInLoading();
}

// The request is taken by value, because the release resets the stored one, which a caller may
// have read through CurLoadData. It is stored before the loading steps, which fetch it from there.
void UIModelDisplay::LoadModelAndEffect(UIModelDisplayData data) {
    ReleaseModelAndEffect();
    mCurDisplayData = std::move(data);
    LoadModel();
    LoadModelEffect();
}

void UIModelDisplay::LoadModel() {
    UIModelDisplayData& request = Request();
    // The root has no parent, so it does not go with the window; ReleaseStage has to destroy it.
    mRootNodeObj = SceneObject::Create("ModelRoot");
    mRootNodeObj->KeepAcrossScenes();
    mModelId = AllocModelId();
    mRootNodeObj->GetTransform()->SetPosition(kUp * (kGroundFloor + kSlotHeight * static_cast<float>(mModelId)));
    mAvatarMesh = SceneObject::Create("model", mRootNodeObj)->AddComponent<AvatarMesh>();

    // Settled before CopyOwnPlayer, which puts the skeleton's names in place of "self"; SetCamera
    // gets the answer as an argument for the same reason.
    const bool isSelf = request.ModelAbName == kOwnPlayer;
    if (isSelf)
        CopyOwnPlayer();
    else
        mAvatarMesh->SetSkeleton(Text::ToLower(request.ModelAbName), request.ModelResName, eAssetLoadQueue::Quick);
    mAvatarMesh->SetUpdateWhenOffscreen(true);
    mAvatarMesh->SetLayer(TagsLayers::UI);

    if (const auto turner = request.RotateObj ? request.RotateObj->GetComponent<RotateObj>() : nullptr)
        turner->Init(mAvatarMesh->Owner());
    if (request.ModelLoadCallback) StartRoutine(CheckModelReady());
    if (request.Reflection) StartReflection();
    if (!request.NoCmera) SetCamera(isSelf);
    // Comes after SetCamera, because without a render texture it is the camera that gets hidden.
    HideUntilReady();
}

void UIModelDisplay::SetCamera(bool isSelf) {
    const UIModelDisplayData& request = Request();
    const Ref<SceneObject> holder =
        CustomCamera ? Instantiate(CustomCamera, mRootNodeObj) : SceneObject::Create("Camera", mRootNodeObj);
    holder->SetActive(true);
    mCamera = holder->GetOrAddComponent<Camera>();
    // The class "Bag" with the bundle "Hero" looks up "Bag_hero".
    UIModelCameraInfoSetting::Instance().SetUIModelCameraInfo(
        Format("{0}_{1}", request.ClassName, Text::ToLower(request.ModelAbName)), mCamera);
    // The model is on the UI layer, and OnEffectLoaded moves effects to Default, so the camera
    // needs both. These settings follow the row's, and therefore win over it.
    mCamera->cullingMask = MaskOfLayer(TagsLayers::UI) | MaskOfLayer(TagsLayers::Default);
    mCamera->backgroundColor = Color::Clear();
    mCamera->nearClip = kNearClip;
    mCamera->farClip = kFarClip;
    holder->GetOrAddComponent<UICameraFog>();

    if (request.IsRenderToUITexture) {
        // The own player gets at least this much smoothing; a request can raise it but not lower
        // it.
        const int32_t least = UIModelCameraInfoSetting::SelfModelAntiAliasing;
        mCamera->clearMode = ClearMode::Color;
        holder->GetOrAddComponent<RenderToUITexture>()->Init(
            mCamera, request.ModelTex, isSelf ? std::max(request.AntiAliasing, least) : request.AntiAliasing);
    } else {
        // The widget outlives the stage, so a component left by an earlier request is used again
        // and Init hands it the new camera.
        request.ModelTex->Owner()->GetOrAddComponent<UIModelCameraControll>()->Init(request.ModelTex, mCamera);
    }

    if (!isSelf) return;
    const Ref<SceneObject> light = BuiltIn::Load<SceneObject>(kLightPath);
    if (!light) return Log::Error("The light {0} is missing", kLightPath);
    // Under the camera's object, the light is hidden, shown and destroyed together with it.
    Instantiate(light, holder)->GetTransform()->SetLocalPosition({});
}

// Hides whichever object carries the picture: the widget for a render texture, otherwise the
// camera, if there is one. Reveal switches both back on.
void UIModelDisplay::HideUntilReady() {
    mWaitMeshReady = true;
    if (Request().IsRenderToUITexture)
        Request().ModelTex->SetEnabled(false);
    else if (mCamera)
        mCamera->Owner()->SetActive(false);
}

void UIModelDisplay::ReleaseModelAndEffect() {
    if (mCurDisplayData) ReleaseStage();
    for (const Ref<EngineObject>& mirrorImage : std::exchange(mCacheObj, {})) DestroyNow(mirrorImage);
}

// The order matters. Routines stop first, so that none wakes up on a half-released stage; effects
// and wing go while the model still exists; the request is reset near the end, because Request
// throws without it.
void UIModelDisplay::ReleaseStage() {
    if (const Ref<WidgetTexture> tex = Request().ModelTex) tex->SetEnabled(false);
    StopRoutines();
    ReleaseEffect();
    // Skeletons belong to their pool, and must leave before the stage goes.
    RemoveWing();
    if (mAvatarMesh) mAvatarMesh->ReleaseAll();
    DestroyNow(std::exchange(mRootNodeObj, nullptr));
    // Slots start at 1, so leaving 0 behind means that a second release frees nobody's slot.
    DeallocModelId(std::exchange(mModelId, 0));

    mAvatarMesh = nullptr;
    mCamera = nullptr;
    mCurDisplayData.reset();
    mWingBindBone.clear();
    mWaitPlayAnim = mWaitAddReflection = mWaitMeshReady = false;
}

// Takes up mirror images that were asked for while the window was hidden, or whose wait had not
// finished.
void UIModelDisplay::OnActivate() {
    if (mWaitAddReflection) StartReflection();
}

// A stored request means that LoadModel has made the model, so the steps below use it unchecked.
void UIModelDisplay::OnFrame() {
    if (!mCurDisplayData) return;
    UpdateEffects();
    PlaceWing();
    if (mWaitMeshReady && IsModelComplete()) Reveal();
    CheckAnimComplete();
}

void UIModelDisplay::Reveal() {
    mWaitMeshReady = false;
    // Starts its animation and its particles afresh.
    mAvatarMesh->Owner()->SetActive(false);
    mAvatarMesh->Owner()->SetActive(true);
    Request().ModelTex->SetEnabled(true);
    // Must follow the restart above, which would otherwise undo the chosen state.
    PlayFirstState();
    if (mCamera) mCamera->Owner()->SetActive(true);
    if (Request().AudioId > 0) AudioManager::Instance().Play(Request().AudioId);
}

void UIModelDisplay::PlayFirstState() {
    const Ref<Animator> animator = mAvatarMesh->GetAnimator();
    if (animator && !Request().PlayAnimTrigger.empty()) animator->Play(Request().PlayAnimTrigger);
}

// The name is kept in the request, so a call made while the model still loads takes effect when
// Reveal plays the first state.
void UIModelDisplay::PlayAnimByTrigger(const std::string& trgger) {
    Request().PlayAnimTrigger = trgger;
    PlayFirstState();
}

void UIModelDisplay::CheckAnimComplete() {
    UIModelDisplayData& request = Request();
    const Ref<Animator> animator = mAvatarMesh->GetAnimator();
    if (!animator || request.AnimCompleteBackTrigger.empty()) return;
    const AnimatorStatus animInfo = animator->CurrentState();
    // A normalized time of 1 is one full run, so a state of two seconds gets there after two.
    // Emptying the follow-up's name makes it play just once.
    if (animInfo.name == request.PlayAnimTrigger && animInfo.normalizedTime >= 1)
        animator->Play(std::exchange(request.AnimCompleteBackTrigger, {}));
}

Routine UIModelDisplay::CheckModelReady() {
    co_await Until({this, &UIModelDisplay::IsModelComplete});
    Request().ModelLoadCallback();
}

void UIModelDisplay::StartReflection() {
    mWaitAddReflection = true;
    // Two at once would each add the images.
    StopRoutine(mReflectionRoutine);
    if (Owner()->ActiveInHierarchy()) mReflectionRoutine = StartRoutine(WaitAddReflection());
}

// The wing is tested again on each pass, since it may be taken off during the wait. Without one,
// only the body gets an image.
Routine UIModelDisplay::WaitAddReflection() {
    co_await Until({this, &UIModelDisplay::IsModelComplete});
    while (mWingMesh && !mWingMesh->IsUIModelReady()) co_await NextFrame();
    co_await NextFrame();
    const Ref<ModelMirrors> script = LuaInterface::Over<ModelMirrors>(UIHelper::LuaInstance()->Table());
    mCacheObj.AddRange(script->AddReflection(mAvatarMesh, {}));
    if (mWingMesh) mCacheObj.AddRange(script->AddWingReflection(mWingMesh));
    // Cleared only at the very end, so an interrupted wait leaves it set and OnActivate starts
    // over.
    mWaitAddReflection = false;
}

// The flag turns away a second call while one is waiting. OnDeactivate clears it too, so that a
// wait cut short does not block later calls.
Routine UIModelDisplay::PlayAnim() {
    if (mWaitPlayAnim || Request().PlayAnimTrigger.empty()) co_return;
    mWaitPlayAnim = true;
    while (!IsModelComplete()) co_await NextFrame();
    co_await NextFrame();
    if (mAvatarMesh) PlayFirstState();
    mWaitPlayAnim = false;
}

Routine UIModelDisplay::DelayShow(bool) {
    co_await NextFrame();
    // The model may have been released during the frame's wait.
    if (mAvatarMesh) mAvatarMesh->Owner()->SetActive(true);
}

// The effect sits on the stage's camera, so the next request starts without it. With no camera
// there is nothing to grey.
void UIModelDisplay::SetCameraGray(bool enable, float duration) {
    if (!mCamera) return;
    const Ref<GreyScreen> grey = mCamera->Owner()->GetOrAddComponent<GreyScreen>();
    grey->mGradientTime = duration;
    grey->SetEnabled(enable);
}

void AutoDisplayModelOnUI::OnCreate() {
    mInit = true;
    Reload();
}

// Before OnCreate this does nothing, and OnCreate then loads whatever the template holds by that
// time.
void AutoDisplayModelOnUI::Reload() {
    if (!mInit) return;
    if (!ModelDisplay) ModelDisplay = Owner()->GetOrAddComponent<UIModelDisplay>();
    // The display works on a copy, so the names it changes or uses up are whole again at the next
    // reload.
    ModelDisplay->LoadModelAndEffect(ModelDisplayData);
}

// The display may sit on another object that lives on, so the model is released explicitly.
void AutoDisplayModelOnUI::OnDispose() {
    if (ModelDisplay) ModelDisplay->ReleaseModelAndEffect();
}
