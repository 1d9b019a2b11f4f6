/*
 * Draws the avatar's renderers through its shader layers and carries queued property changes to
 * their materials. Each registered renderer has a table with one material per layer, its own under
 * the base layer, while its original list is kept aside to be given back. Switching a layer marks
 * the lists dirty; the late step then rebuilds them, applies the commands and advances the timed
 * layer, in that order. The Foresee methods ask ahead for the memory that these steps read, and
 * the routine at the end fades the model.
 */
#include "actors/AvatarMesh.h"
#include "actors/flicker/ModelFlickerwMgr.h"
#include "core/Utils.h"
#include "core/defines/TagsLayers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/scene/Prefetch.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "map/effects/MaterialPropertyTool.h"
#include "map/effects/ShaderCmd.h"
#include "ui/controls/YieldWaitHide.h"

namespace {

constexpr int32_t kOwnLayer = AvatarMeshMaterialLayer::baseLayer;
constexpr Symbol kMaskTexture = "_MaskTex";
constexpr float kFadeSeconds = 3;
constexpr float kFadeSecondsPerFrame = 0.1f;
/// A renderer's entry and those of its layers.
constexpr size_t kRendererEntriesBytes = 128;

// The textures are taken over once, when the material is made; a later change to `own` does not
// reach the result through here.
Ref<Material> MakeLayerMaterial(const AvatarMeshMaterialLayer& layer, const Material& own) {
    const Ref<Material> material = New<Material>(layer.shader);
    if (layer.baseTexture) {
        material->SetMainTexture(own.MainTexture());
        material->SetMainTextureOffset(own.MainTextureOffset());
        material->SetMainTextureScale(own.MainTextureScale());
    }
    // Both shaders must know the mask; otherwise the layer keeps its shader's default.
    if (layer.baseColor && own.HasProperty(kMaskTexture) && material->HasProperty(kMaskTexture))
        material->SetTexture(kMaskTexture, own.GetTexture(kMaskTexture));
    return material;
}

// `field` must be the member that `type` stands for: it is the only value written, and the others
// stay as the pool hands them out.
template <class Value>
Ref<ShaderCmd> MakeCommand(ShaderCmd::CmdType type, Symbol name, Value ShaderCmd::*field, const Value& value,
                           int32_t layer) {
    const Ref<ShaderCmd> command = CSPool<ShaderCmd>::GetInstance().Spawn();
    command->type = type;
    command->name = name;
    (*command).*field = value;
    command->shaderLayer = layer;
    return command;
}

/// Every line of the entries of a list by layer or by renderer, which lie together.
template <class Few>
void PrefetchEntries(const Few& entries) {
    // An empty list has no first entry whose address could be taken.
    if (entries.begin() != entries.end())
        Prefetch(&*entries.begin(), (entries.end() - entries.begin()) * sizeof(*entries.begin()));
}

}  // namespace

void AvatarMesh::ForeseeHotFields() const {
    // The destroyed mark, which every `Ref` tests, and then what every frame reads, which lies together.
    Prefetch(this, 1);
    const auto* first = reinterpret_cast<const std::byte*>(&mRenderers);
    // The range runs from `mRenderers` through `mShaderLayers`, so it rests on their order in the
    // class: a field moved out of that stretch is no longer fetched.
    Prefetch(first, reinterpret_cast<const std::byte*>(&mShaderLayers + 1) - first);
}

void AvatarMesh::ForeseeActorStep(int32_t depth) const {
    switch (depth) {
        case 0:
            // Only the addresses, since the avatar is not yet at hand.
            ForeseeHotFields();
            Prefetch(&mAnimator, sizeof(mAnimator));
            break;
        case 1:
            PrefetchEntries(mShaderLayers);
            if (mAnimator.Identity()) static_cast<const Animator*>(mAnimator.Identity())->ForeseeParameters(0);
            ForeseeRenderers(0);
            break;
        // The inner walks run one step behind, since depth 0 went to the avatar itself. At depth 3
        // the renderers are at step 2, which asks for their base layer materials.
        default:
            if (depth == 2)
                for (const auto& [index, layer] : mShaderLayers)
                    Prefetch(layer.Identity(), sizeof(AvatarMeshMaterialLayer));
            if (const Animator* animator = mAnimator.Get()) animator->ForeseeParameters(depth - 1);
            // Where the shadow takes its texture from.
            ForeseeRenderers(depth - 1, kOwnLayer);
            break;
    }
}

// A flat estimate that counts one shader layer and one renderer, however many the avatar has.
size_t AvatarMesh::ActorStepFootprint() {
    // Its hot fields, a shader layer, the animator and its parameters, and a renderer with its layers' materials and
    // its own layer's material.
    return sizeof(AvatarMesh) + sizeof(AvatarMeshMaterialLayer) + sizeof(Animator) + sizeof(AnimatorGraph) +
           kRendererEntriesBytes + sizeof(SkinnedRenderer) + sizeof(Material);
}

size_t AvatarMesh::LateFrameFootprint() const {
    // Itself, the block of its loading parts, its renderers, a couple of commands, and a renderer with the material
    // that they go to.
    return sizeof(AvatarMesh) + kDictionaryBlockBytes + kRendererEntriesBytes + 2 * sizeof(ShaderCmd) +
           sizeof(SkinnedRenderer) + sizeof(Material);
}

void AvatarMesh::ForeseeRenderers(int32_t depth, std::optional<int32_t> layer) const {
    if (depth == 0) return PrefetchEntries(mRenderers);
    for (const auto& [renderer, byLayer] : mRenderers) {
        if (depth == 1) {
            Prefetch(renderer.Identity(), 1);
            PrefetchEntries(byLayer);
        } else {
            for (const auto& [index, material] : byLayer)
                if (!layer || index == *layer) Prefetch(material.Identity(), sizeof(Material));
        }
    }
}

void AvatarMesh::ForeseeLateFrame(int32_t depth) const {
    switch (depth) {
        case 0: return ForeseeHotFields();
        case 1:
            PrefetchBlock(mLoadingMeshTable);
            if (!mShaderParamCmds.empty())
                Prefetch(mShaderParamCmds.data(), mShaderParamCmds.size() * sizeof(Ref<ShaderCmd>));
            break;
        // The walk over the renderers below is all that this depth does.
        case 2: break;
        case 3:
            for (const Ref<ShaderCmd>& command : mShaderParamCmds) Prefetch(command.Identity(), sizeof(ShaderCmd));
            break;
        default:
            // Only the materials that the commands go to.
            for (const Ref<ShaderCmd>& command : mShaderParamCmds)
                if (const ShaderCmd* queued = command.Get()) ForeseeRenderers(depth - 2, queued->shaderLayer);
            return;
    }
    // Depths 1 and 2 are steps 0 and 1 of the renderers. Step 2, the materials, waits for depth 4,
    // because the commands fetched at depth 3 tell which layers are needed.
    if (depth < 3) ForeseeRenderers(depth - 1);
}

void AvatarMesh::OnLateFrame() {
    // Comes first, so that a failed part no longer counts in the test below, within the same
    // frame.
    if (IsAnyMeshInLoading()) StopWaitingForFailedParts();
    if (IsAnyMeshInLoading() || mRenderers.IsEmpty()) {
        // What was queued is dropped and not held over; the changed epoch tells a caller to send
        // it again. The dirty mark, in contrast, stays until a frame can use it.
        ReleaseShaderCmd();
    } else {
        // The rebuild makes missing layer materials, so it must precede the commands, which pass
        // over a layer that has none.
        if (std::exchange(mShaderLayerDirty, false)) UpdateAllSkinnedMeshMaterial();
        ApplyShaderCmds();
        // After the commands, so the curve's value wins over a queued one for the same property of
        // the timed layer.
        UpdateOverrideParams();
        UpdateHeadLook();
    }
    if (mIsBoundsDirty) RecalculateBounds();
}

void AvatarMesh::CachedRenderers() {
    for (const auto& renderer : Owner()->GetComponentsInChildren<SkinnedRenderer>(Hidden::Include)) {
        // Registering works on the renderer's mesh, and a part's renderer object can outlast its
        // part.
        if (!renderer->mesh) continue;
        // What stands first in a list that was built here may be a layer's material, and not the renderer's own.
        const LayerMaterials* known = mRenderers.Find(renderer);
        if (!known || !known->Contains(renderer->SharedMaterial()))
            RegInUseSkinnedMesh(renderer, renderer->SharedMaterial());
    }
}

void AvatarMesh::RegInUseSkinnedMesh(const Ref<SkinnedRenderer>& renderer, const Ref<Material>& material) {
    // Tangents are worked out only when the renderer is new; a renderer that comes again with the
    // same material is left untouched.
    if (const LayerMaterials* known = mRenderers.Find(renderer); !known)
        RecalculateTangent(renderer->mesh);
    else if (known->GetOr(kOwnLayer) == material)
        return;
    mRenderers.GetOrAdd(renderer).Set(kOwnLayer, material);
    // The list must still be the renderer's own here, since this copy is what
    // `UnregInUseSkinnedMesh` puts back and where the further sub-meshes come from.
    mOriRenders.Set(renderer, renderer->materials);
    ++mShaderCmdEpoch;
    // On the Npc layer, registering alone asks for no rebuild: the renderer keeps its list until
    // something else marks the layers dirty.
    if (mMeshLayer != TagsLayers::Npc) mShaderLayerDirty = true;
    renderer->shadowMode = mShadowMode;
    renderer->quality = mQuality;
    renderer->receivesShadows = false;
    renderer->Owner()->SetLayer(mMeshLayer);
}

void AvatarMesh::UnregInUseSkinnedMesh(const Ref<SkinnedRenderer>& renderer) {
    if (!mRenderers.Remove(renderer)) return;
    ++mShaderCmdEpoch;
    // A destroyed renderer has nothing to restore, but its entries leave both tables all the same.
    if (renderer) {
        renderer->materials = mOriRenders[renderer];
        MaterialPropertyTool::ClearPropertyBlock(renderer, 0);
    }
    mOriRenders.Remove(renderer);
}

void AvatarMesh::UpdateAllSkinnedMeshMaterial() {
    for (auto& [renderer, byLayer] : mRenderers)
        if (renderer) UpdateMaterial(renderer, byLayer);
}

// Builds the list as base material, active additive layers, then the further sub-meshes. With base
// layer 2, an active additive layer 3 and an original list of A and B, the result is the material
// of 2, the material of 3, and B: A gives up its place. An additive layer whose index is not above
// the base is left out.
void AvatarMesh::UpdateMaterial(const Ref<SkinnedRenderer>& renderer, LayerMaterials& byLayer) {
    // Held by value, since `GetOrAdd` below may move the entries of `byLayer`.
    const Ref<Material> own = byLayer.GetOr(kOwnLayer);
    if (!own)
        return Log::Error("SkinnedRenderer {0} has a null mat? or the mat is not ready to attach to the renderer?",
                          Utils::GetTransformPath(renderer->GetTransform()));
    List<Ref<Material>> finalMaterials;
    for (const auto& [index, layer] : mShaderLayers) {
        Ref<Material>& material = byLayer.GetOrAdd(index);
        // Inactive layers get a material too, so commands can prepare a layer before it is
        // switched on. A changed shader means a fresh material without the earlier settings, hence
        // the new epoch.
        if (!material || material->shader != layer->shader) {
            material = MakeLayerMaterial(*layer, *own);
            ++mShaderCmdEpoch;
        }
        if (layer->additive && layer->isActive && index > mCurrBaseLayer) finalMaterials.Add(material);
    }
    // The fallback serves a base index taken from another avatar by `SyncShaderLayer`, for which
    // this one may have no layer.
    finalMaterials.Insert(0, byLayer.GetOr(mCurrBaseLayer, own));
    const List<Ref<Material>>& oriMaterials = mOriRenders[renderer];
    // Starts at 1, as the base material stands in for the first sub-mesh.
    for (int32_t subMesh = 1; subMesh < oriMaterials.Count(); ++subMesh) finalMaterials.Add(oriMaterials[subMesh]);
    renderer->materials = std::move(finalMaterials);
}

void AvatarMesh::AddOverrideShader(const Ref<AvatarMeshMaterialLayer>& layer) {
    mFoundLayer = nullptr;
    mShaderLayers.Set(layer->index, layer);
    mShaderLayerDirty = true;
}

// The highest active layer that is not additive wins. With 1 and 3 active and 4 active but
// additive, the result is 3; with none active it is the renderers' own.
void AvatarMesh::CaclBaseLayerIndex() {
    mCurrBaseLayer = kOwnLayer;
    for (const auto& [index, layer] : mShaderLayers)
        if (layer->isActive && !layer->additive) mCurrBaseLayer = std::max(mCurrBaseLayer, index);
}

AvatarMeshMaterialLayer* AvatarMesh::ShaderLayerAt(int32_t index) {
    // The kept pointer is not counted, so whatever replaces or removes an entry of `mShaderLayers`
    // must clear it first. A miss leaves it as it was.
    if (mFoundLayer && mFoundLayerIndex == index) return mFoundLayer;
    const Ref<AvatarMeshMaterialLayer>* found = mShaderLayers.Find(index);
    if (!found || !*found) return nullptr;
    mFoundLayerIndex = index;
    return mFoundLayer = found->Get();
}

bool AvatarMesh::ActivateShaderLayer(int32_t layer, bool active) {
    AvatarMeshMaterialLayer* const found = ShaderLayerAt(layer);
    if (!found) return false;
    // The actor switches its shadow layer on in every frame: an additive layer that is so already is only read.
    if (found->isActive == active && found->additive) return true;
    // Only a real change asks for a rebuild and moves the count of additive layers, so repeated
    // calls do not add up.
    if (std::exchange(found->isActive, active) != active) {
        mShaderLayerDirty = true;
        if (found->additive) mNumAdditiveLayer += active ? 1 : -1;
    }
    // Worked out even if the flag did not change, which also takes in a layer that was already
    // active when it was added.
    if (!found->additive) CaclBaseLayerIndex();
    return true;
}

bool AvatarMesh::ActivateShaderLayerForSeconds(int32_t layerIdx, float duration, Symbol paramName,
                                               const Curve& paramCurve) {
    // Happens before the new index is checked, so the earlier layer goes off even when this call
    // gives false. Timing the same layer again switches it off and on, and starts its clock anew.
    if (mOverrideLayer > 0) ActivateShaderLayer(mOverrideLayer, false);
    if (!ActivateShaderLayer(layerIdx, true)) return false;
    mOverrideLayer = layerIdx;
    mOverrideElapsed = 0;
    mOverrideLen = duration;
    mOverrideAnimCurve = paramCurve;
    mOverrideParamName = paramName;
    // Runs the late step at once, so the layer does not wait for the next one; commands that are
    // already queued are applied or dropped along with it.
    OnLateFrame();
    return true;
}

void AvatarMesh::UpdateOverrideParams() {
    if (mOverrideLayer < 1) return;
    mOverrideElapsed += Time::Delta();
    // With a duration of 2, an elapsed time of 0.5 reads the curve at 0.25, and from 2 on it reads
    // exactly 1, so the end value is set even when a frame overshoots. A duration of 0 is over at
    // once and is never divided by.
    const bool isOver = mOverrideLen <= mOverrideElapsed;
    if (const auto layer = mShaderLayers.GetOr(mOverrideLayer); layer && !mOverrideParamName.IsEmpty()) {
        const float value = mOverrideAnimCurve.Evaluate(isOver ? 1 : mOverrideElapsed / mOverrideLen);
        // Looks in the list that is being drawn, by shader, so a renderer that does not show the
        // layer is passed over.
        const auto isTimed = [&](const Ref<Material>& each) { return each && each->shader == layer->shader; };
        ForEachRenderer([&](SkinnedRenderer& renderer) {
            if (const Ref<Material>* timed = renderer.materials.Find(isTimed))
                (*timed)->SetFloat(mOverrideParamName, value);
        });
    }
    if (!isOver) return;
    // The rebuild for this frame is already done, so the layer is drawn with its end value until
    // the next one.
    ActivateShaderLayer(std::exchange(mOverrideLayer, -1), false);
    mShaderLayerDirty = true;
}

void AvatarMesh::SyncShaderLayer(const Ref<AvatarMesh>& m) {
    mCurrBaseLayer = m->mCurrBaseLayer;
    mOverrideLayer = m->mOverrideLayer;
    mOverrideLen = m->mOverrideLen;
    mOverrideParamName = m->mOverrideParamName;
    mOverrideElapsed = m->mOverrideElapsed;
    mOverrideAnimCurve = m->mOverrideAnimCurve;
    mNumAdditiveLayer = m->mNumAdditiveLayer;
    // Only layers that both avatars have are matched; none are added. The flags are written
    // directly, past `ActivateShaderLayer`, which is why the base index and the additive count are
    // copied above.
    for (const auto& [index, layer] : mShaderLayers)
        if (const auto theirs = m->mShaderLayers.GetOr(index)) layer->isActive = theirs->isActive;
    // Must come before the timed step, which searches the rebuilt lists for its material.
    UpdateAllSkinnedMeshMaterial();
    UpdateOverrideParams();
}

void AvatarMesh::SetShaderFloatParams(Symbol name, float value, int32_t layer) {
    QueueShaderCmd(MakeCommand(ShaderCmd::CmdType::Type_Float, name, &ShaderCmd::value, value, layer));
}

void AvatarMesh::SetShaderVecParam(Symbol name, Vector4 value, int32_t layer) {
    QueueShaderCmd(MakeCommand(ShaderCmd::CmdType::Type_Vector, name, &ShaderCmd::vec, value, layer));
}

void AvatarMesh::SetShaderTexture(Symbol name, const Ref<Texture>& value, int32_t layer) {
    QueueShaderCmd(MakeCommand(ShaderCmd::CmdType::Type_Texture, name, &ShaderCmd::tex, value, layer));
}

void AvatarMesh::SetShaderColorParams(Symbol name, Color value, int32_t layer) {
    QueueShaderCmd(MakeCommand(ShaderCmd::CmdType::Type_Color, name, &ShaderCmd::color, value, layer));
}

// Tints the renderers' own materials only; those of the shader layers keep their colour.
void AvatarMesh::SetColor(Color color) { SetShaderColorParams("_Color", color, kOwnLayer); }

// Commands run in the order of queueing, so the later of two for one property wins. A renderer
// without a material for that layer is passed over, and the command is used up all the same.
void AvatarMesh::ApplyShaderCmds() {
    // Setting a property calls nobody back, so neither list can change under the walk, and a material is only
    // looked at: what it lends is not counted.
    for (const Ref<ShaderCmd>& command : mShaderParamCmds)
        for (const auto& [renderer, byLayer] : mRenderers)
            if (const Ref<Material>* material = byLayer.Find(command->shaderLayer); material && *material)
                command->Excute(*material);
    // The epoch stays, unlike in `ReleaseShaderCmd`: these commands have taken effect and need not
    // be sent again.
    ReturnShaderCmds();
}

void AvatarMesh::ReleaseShaderCmd() {
    // Without this test the epoch would change in every frame of loading, even with nothing
    // dropped.
    if (mShaderParamCmds.empty()) return;
    ++mShaderCmdEpoch;
    ReturnShaderCmds();
}

void AvatarMesh::ReturnShaderCmds() {
    // The pool may hand a command out again from here on, so whoever queued it must not go on
    // using it.
    for (const Ref<ShaderCmd>& command : mShaderParamCmds) CSPool<ShaderCmd>::GetInstance().Despawn(command);
    mShaderParamCmds.clear();
}

// The first renderer registered with a material for that layer answers for the whole avatar.
Ref<Material> AvatarMesh::FirstMaterialOf(int32_t layer) const {
    for (const auto& [renderer, byLayer] : mRenderers)
        if (Ref<Material> material = byLayer.GetOr(layer)) return material;
    return nullptr;
}

Color AvatarMesh::GetShaderColor(Symbol name, int32_t layer) const {
    const Ref<Material> material = FirstMaterialOf(layer);
    return material ? material->GetColor(name) : Color::White();
}

float AvatarMesh::GetShaderFloat(Symbol name, int32_t layer) const {
    const Ref<Material> material = FirstMaterialOf(layer);
    return material ? material->GetFloat(name) : 0;
}

// Unlike the colour and the number, this looks past a material that lacks the property or holds no
// texture, on to the next renderer.
Ref<Texture> AvatarMesh::GetShaderTexture(Symbol name, int32_t layer) const {
    for (const auto& [renderer, byLayer] : mRenderers) {
        const Ref<Material>* material = byLayer.Find(layer);
        if (!material || !*material || !(*material)->HasProperty(name)) continue;
        if (Ref<Texture> texture = (*material)->GetTexture(name)) return texture;
    }
    return nullptr;
}

void AvatarMesh::StartHideRoutine(bool hide, const Ref<ModeFlickerwState>& state) {
    // Two fades would both write the alpha, so the earlier one ends first.
    CancelHideRoutine();
    hideRoutine = StartRoutine(WaitForHide(hide, state));
}

void AvatarMesh::CancelHideRoutine() { StopRoutine(std::exchange(hideRoutine, nullptr)); }

// `state` comes by value, so the routine holds it across frames. The child is switched on before a
// fade in and off only after a fade out, so that both can be seen; a routine cancelled midway does
// not reach that last switch.
Routine AvatarMesh::WaitForHide(bool hide, Ref<ModeFlickerwState> state) {
    if (!hide && state->child) state->child->SetActive(true);
    for (OrgParticleData& particles : state->lstOrgData) hide ? particles.Hide() : particles.RestoreData();
    YieldWaitHide fade(kFadeSeconds, kFadeSecondsPerFrame, hide, {this, &AvatarMesh::SetAlphaScale});
    while (fade.KeepWaiting()) co_await NextFrame();
    if (hide && state->child) state->child->SetActive(false);
    // Forgets itself, so a later cancel does not try to stop a finished routine.
    hideRoutine = nullptr;
}

// Goes to the one renderer that the search gives, and past the command queue, so loading parts do
// not drop it and the epoch does not change.
void AvatarMesh::SetAlphaScale(float alpha) {
    if (const Ref<SkinnedRenderer> renderer = Owner()->GetComponentInChildren<SkinnedRenderer>())
        MaterialPropertyTool::SetFloat(renderer, "_AlphaScale", alpha, 0);
}
