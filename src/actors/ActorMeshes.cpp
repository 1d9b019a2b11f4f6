/*
 * Manages the actor's mesh slots, from creation through loading and release to reuse, along with
 * the look that they share. A mesh is either in use or kept for its slot as recycled. Settings
 * such as layer, quality and visibility are stored in the actor as well as sent to the present
 * meshes, so that `LoadMesh` can give them to later ones. While the flattened shadow is on,
 * `OnFrame` has each slot's shadow values compared with those last sent, and only the differences
 * go out.
 */
#include "actors/Actor.h"
#include "actors/ActorDefine.h"
#include "actors/AvatarMesh.h"
#include "actors/GameActorManager.h"
#include "actors/flicker/ModelFlickerwMgr.h"
#include "assets/LoadStates.h"
#include "assets/ShaderManager.h"
#include "base/Numbers.h"
#include "base/reflect/Enums.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "world/npc/NpcRelatedAbChoose.h"

namespace {

using Slot = Actor::eMeshType;

constexpr int32_t kBasicLayer = Underlying(Actor::eActorShaderLayer::basic);
constexpr int32_t kFlashLayer = Underlying(Actor::eActorShaderLayer::flashColor);
constexpr int32_t kShadowLayer = Underlying(Actor::eActorShaderLayer::Shadow);

constexpr float kFlashSeconds = 0.4f;
/// The share of that time in which the flash dies away.
constexpr float kFlashFade = 0.85f;

// Keeps `Num` and numbers cast from outside the range from indexing the slot arrays.
bool IsSlot(Slot type) { return type >= Slot::MainMesh && type < Slot::Num; }

/// The equipment part that a slot shows, for those that come in two qualities.
std::optional<ePlayerActorEquipPart> EquipPartOf(Slot type) {
    switch (type) {
        case Slot::RideMesh: return ePlayerActorEquipPart::Horse;
        case Slot::WingMesh: return ePlayerActorEquipPart::Back;
        case Slot::MaskMesh: return ePlayerActorEquipPart::Mask;
        default: return std::nullopt;
    }
}

}  // namespace

Ref<AvatarMesh> Actor::GetMesh(Slot type) const { return IsSlot(type) ? mMeshes[Underlying(type)] : nullptr; }

Ref<AvatarMesh> Actor::AllocOrGetMesh(Slot type) {
    Ref<AvatarMesh>& mesh = mMeshes[Underlying(type)];
    if (!mesh) {
        // The exchange empties the recycled entry, so a mesh is never in both arrays.
        mesh = std::exchange(mRecycledMeshes[Underlying(type)], nullptr);
        if (!mesh) {
            const Ref<SceneObject> parent = type == Slot::MaskMesh ? GameActorManager::Instance()->MaskRoot() : Owner();
            mesh = SceneObject::Create(EnumName(type), parent)->AddComponent<AvatarMesh>();
            // Only a new mesh needs its layers added; a recycled one got them when it was made.
            InitAvatarMeshMtrl(*mesh, type);
        }
        // Subscribed once for each time the mesh is put to use, and undone by `ReleaseMesh`.
        // Outside this branch, loading another model into a filled slot would subscribe again.
        mesh->ResLoadedEventHandler += {this, &Actor::OnResLoaded};
    }
    // A recycled mesh was switched off when it was released.
    mesh->Owner()->SetActive(true);
    return mesh;
}

void Actor::InitAvatarMeshMtrl(AvatarMesh& mesh, Slot type) {
    const Ref<Shader> shadow = type == Slot::WingMesh ? ShaderManager::Instance().Find("MyShader/WingShadow")
                                                      : Shader::Find("MyShader/PlayerShadow");
    mesh.AddOverrideShader(
        New<AvatarMeshMaterialLayer>(kFlashLayer, Shader::Find("MyShader/AdditiveColor"), true, false, true));
    mesh.AddOverrideShader(New<AvatarMeshMaterialLayer>(kShadowLayer, shadow, true, false, false));
}

// A filled slot keeps its mesh object and merely loads another skeleton into it.
void Actor::CreateMesh(Slot type, const std::string& abName, const std::string& resName, Vector3 scale,
                       std::string_view bindBoneName) {
    if (!IsSlot(type)) return;
    const Ref<AvatarMesh> mesh = AllocOrGetMesh(type);
    ModelFlickerwMgr::Instance().AddFlickerw(Underlying(type), mesh->Owner());
    LoadMesh(type, abName, resName, scale, bindBoneName);
    mesh->SetAnimatorParameters(mParameters);
}

void Actor::CreateHugMesh(const std::string& abName, const std::string& resName, int32_t sex, Vector3 scale,
                          std::string_view bindBoneName) {
    const Ref<AvatarMesh> mesh = AllocOrGetMesh(Slot::HugMesh);
    LoadMesh(Slot::HugMesh, abName, resName, scale, bindBoneName);
    mesh->SetOverrideAnimatorLayer(sex);
}

void Actor::LoadMesh(Slot type, const std::string& abName, const std::string& resName, Vector3 scale,
                     std::string_view bindBoneName) {
    // Not checked for null, so `AllocOrGetMesh` must have filled the slot first.
    AvatarMesh& mesh = *GetMesh(type);
    mMeshType2BoneName[Underlying(type)] = bindBoneName;
    mesh.SetScale(scale);
    // From here on, the mesh gets the settings that the actor may have been given before this mesh
    // existed.
    ApplyShadow(mesh, mShadow);
    mesh.SetQuality(mSkinQuality);
    mesh.SetLayer(mLayer);
    mesh.SetSkeleton(abName, resName, eAssetLoadQueue::Normal);
    mesh.SetHideRender(!isShow);
    mesh.SetUpdateWhenOffscreen(mUpdateWhenOffscreen);
}

bool Actor::ReleaseMesh(Slot type) {
    const Ref<AvatarMesh> mesh = GetMesh(type);
    if (!mesh) return false;
    // Every mesh returns to its parent's origin, not just the released one, so none keeps an
    // offset from the old combination. The next late frame binds the bones anew.
    ForEachMesh([](const Ref<AvatarMesh>& each) {
        each->cachedTransform()->SetLocalPosition({});
        each->cachedTransform()->SetLocalRotation({});
    });
    ModelFlickerwMgr::Instance().ReleaseFlickerw(mesh->Owner());
    mesh->ReleaseAll();
    mesh->ResLoadedEventHandler -= {this, &Actor::OnResLoaded};
    if (const auto part = EquipPartOf(type)) NpcRelatedAbChoose::BeautifulModelCount(mesh, Underlying(*part), false);

    mMeshes[Underlying(type)] = nullptr;
    // This overwrites nothing, since the entry was emptied when the slot was filled.
    mRecycledMeshes[Underlying(type)] = mesh;
    // Forgets what was sent, so that the next mesh in this slot gets all its shadow values.
    mSentShadows[Underlying(type)] = {};
    mesh->Owner()->SetActive(false);
    mMeshType2BoneName[Underlying(type)].clear();
    return true;
}

// With false, the cached parameters survive, and a model that is built anew can take up the same
// animation values.
void Actor::ReleaseAll(bool bClearAnimatorParam) {
    for (size_t slot = 0; slot < kSlots; ++slot) ReleaseMesh(static_cast<Slot>(slot));
    avatarShadow.Hide();
    if (!bClearAnimatorParam) return;
    mParameters->mCacheParametersByType.Clear();
    mParameters->mCacheParametersByName.Clear();
}

void Actor::ClearRecycledMeshes() {
    // The array is already empty when the first object is destroyed.
    for (const Ref<AvatarMesh>& mesh : std::exchange(mRecycledMeshes, {}))
        if (mesh) DestroyNow(mesh->Owner());
}

// Whichever mesh has loaded, the bounds of all are marked as outdated.
void Actor::OnResLoaded(const Ref<AvatarMesh>&, int32_t) {
    ForEachMesh([](const Ref<AvatarMesh>& mesh) { mesh->SetBoundsDirty(); });
}

void Actor::SetVisable(bool show) {
    // The exchange yields the old value, so the meshes are left alone when nothing changes.
    if (std::exchange(isShow, show) == show) return;
    ForEachMesh([&](const Ref<AvatarMesh>& mesh) { mesh->SetHideRender(!show); });
}

void Actor::SetLayer(int32_t layer) {
    Owner()->SetLayer(layer);
    mLayer = layer;
    ForEachMesh([&](const Ref<AvatarMesh>& mesh) { mesh->SetLayer(layer); });
}

// Also ends any zoom, as it applies the new base scale with a factor of 1.
void Actor::SetScale(Vector3 scale) {
    mScale = scale;
    UnZoom();
}

// Multiplies the base scale and not the current one, so zooms do not pile up: with a base of 2,
// `Zoom(1.5)` gives 3, however often it is called.
void Actor::Zoom(float scale) { mTrans->SetLocalScale(mScale * scale); }

void Actor::SetSkinQuality(SkinQuality quality) {
    if (std::exchange(mSkinQuality, quality) == quality) return;
    ForEachMesh([&](const Ref<AvatarMesh>& mesh) { mesh->SetQuality(quality); });
}

void Actor::SetUpdateWhenOffScreen(bool update) {
    if (std::exchange(mUpdateWhenOffscreen, update) == update) return;
    ForEachMesh([&](const Ref<AvatarMesh>& mesh) { mesh->SetUpdateWhenOffscreen(update); });
}

void Actor::SetShadow(bool shadow, ShadowMode shadowMode) {
    mShadow = shadow;
    mShadowMode = shadowMode;
    // Comes after both fields are stored, because `ApplyShadow` reads the mode from the actor.
    ActivateShadow(shadow);
}

void Actor::ActivateShadow(bool active) {
    ForEachMesh([&](const Ref<AvatarMesh>& mesh) { ApplyShadow(*mesh, active); });
}

void Actor::ApplyShadow(AvatarMesh& mesh, bool active) const {
    mesh.SetShadowCastMode(mShadowMode);
    // The flattened shadow is drawn only while the engine casts none, so a mesh never has both.
    mesh.ActivateShaderLayer(kShadowLayer, active && mShadowMode == ShadowMode::Off);
}

void Actor::SetShadowLevel(int32_t level) {
    const auto wanted = static_cast<eShadowLevel>(level);
    if (wanted < eShadowLevel::Low || wanted > eShadowLevel::High) return;
    // Only High turns on the flattened meshes. Middle turns them off and shows the plate instead,
    // and Low leaves neither.
    SetShadow(wanted == eShadowLevel::High, ShadowMode::Off);
    if (wanted == eShadowLevel::Middle)
        avatarShadow.Show();
    else
        avatarShadow.Hide();
}

// Runs on each frame while `mShadow` is set, so an empty slot must cost next to nothing.
void Actor::UpdateMeshShadow(Slot type) {
    AvatarMesh* const mesh = mMeshes[Underlying(type)].Get();
    if (!mesh) return;
    if (mShadowMode != ShadowMode::Off) return mesh->SetShadowCastMode(mShadowMode);
    mesh->ActivateShaderLayer(kShadowLayer, true);

    // Most of it stays as it was, so only what has changed is sent again; after a dropped command, or a renderer or
    // material that has come, the epoch differs and all of it is.
    SentShadow& sent = mSentShadows[Underlying(type)];
    const bool isHeld = sent.epoch == mesh->ShaderCmdEpoch();
    // Stores the new value before it returns true, which is why the calls below can send the field
    // of `sent`. Unless the epoch still matches, every value counts as changed.
    const auto changed = [isHeld](auto& held, const auto& value) {
        if (isHeld && held == value) return false;
        held = value;
        return true;
    };
    const Ref<Texture> shadowTex = mesh->GetShaderTexture("_MainTex", kBasicLayer);
    if (changed(sent.shadowTex, shadowTex)) mesh->SetShaderTexture("_ShadowTex", shadowTex, kShadowLayer);
    const Vector3 position = mTrans->Position();
    if (changed(sent.worldPos, Vector4(position, 0))) mesh->SetShaderVecParam("_WorldPos", sent.worldPos, kShadowLayer);
    const Ref<MapSettingInfo> map = LevelManager::Instance().loadMapInfo;
    if (map && changed(sent.projDir, Vector4(map->shadowDirection, 0)))
        mesh->SetShaderVecParam("_ShadowProjDir", sent.projDir, kShadowLayer);
    // The plane is level and lies at the actor's own height, so walking over flat ground sends a
    // new position but no new plane.
    if (changed(sent.plane, Vector4(kUp, position.y)))
        mesh->SetShaderVecParam("_ShadowPlane", sent.plane, kShadowLayer);
    // Read again after the sends, so that the next frame compares with the state that they left
    // behind.
    sent.epoch = mesh->ShaderCmdEpoch();
}

// The colour is ignored. The rim falls from 1 to 0 over 0.85 of the 0.4 seconds, that is in 0.34,
// and stays dark for the remaining 0.06.
void Actor::FlashDmgColor(Color) {
    const Curve rim = Curve::Linear(0, 1, kFlashFade, 0);
    ForEachMesh([&](const Ref<AvatarMesh>& mesh) {
        mesh->ActivateShaderLayerForSeconds(kFlashLayer, kFlashSeconds, "_Rim", rim);
    });
}
