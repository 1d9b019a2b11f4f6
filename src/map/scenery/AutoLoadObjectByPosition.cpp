/*
 * Loads scenery near the player and removes it again at a distance. OnFixedStep sweeps the entries
 * and sets their wanted state, and each entry then takes one of two ways: an instance from the
 * pool, switched at once, or an asset of its own, which can have its meshes merged and fade.
 * Fading entries put themselves on the update list through a callback, and OnFrame steps them
 * until they are done. The component is enabled only while the map suits its camp.
 */
#include "map/scenery/AutoLoadObjectByPosition.h"

#include "actors/GameActor.h"
#include "assets/AssetLoadTool.h"
#include "assets/InstancePool.h"
#include "assets/LoadStates.h"
#include "base/Numbers.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/TagsLayers.h"
#include "engine/scene/Instantiate.h"
#include "map/LevelManager.h"
#include "map/effects/ShaderPropertyIds.h"
#include "map/scenery/SceneObjShadow.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

using ObjectLoadData = AutoLoadObjectByPosition::ObjectLoadData;

void AutoLoadObjectByPosition::OnCreate() {
    for (const ObjectLoadSetting& setting : LoadDatas) {
        const Ref<ObjectLoadData> entry = New<ObjectLoadData>(setting);
        entry->Init(AutoAddShadow, {this, &AutoLoadObjectByPosition::AddToUpdate});
        mEntries.Add(entry);
    }
    mSubscriptions.Add<std::string, eLevelLoadState>(MessengerKeyDefine::Key_LevelLoadState,
                                                     {this, &AutoLoadObjectByPosition::OnLevelLoadState});
    // The subscription above is made even when this disables the component, so a later map can
    // enable it.
    SetEnabled(CheckCamp());
}

void AutoLoadObjectByPosition::OnDispose() {
    mSubscriptions.RemoveAll();
    Release();
    // Each entry refers back to this component.
    mEntries.Clear();
}

bool AutoLoadObjectByPosition::CheckCamp() const {
    const Ref<MapSettingInfo> map = LevelManager::Instance().loadMapInfo;
    // A component without a camp suits every map, and so does any component while no map info is
    // loaded.
    return CampType == eCampType::None || !map || map->nCampId == Underlying(CampType);
}

void AutoLoadObjectByPosition::OnLevelLoadState(const std::string&, eLevelLoadState state) {
    if (state != eLevelLoadState::SceneLoaded || CheckCamp() == Enabled()) return;
    SetEnabled(!Enabled());
    // Release has left every entry inactive, so with the old check position they would stay
    // unloaded until the player moved far enough.
    if (Enabled())
        mLastCheckPos = {};
    else
        Release();
}

void AutoLoadObjectByPosition::OnFixedStep() {
    const Ref<Npc> own = Player::me()->npc;
    if (!own || !own->actor) return;
    const Vector3 position = own->actor->GetTransform()->Position();
    // The limit is squared: a value of 4 skips the sweep until the player has moved more than 2
    // units.
    if (SquaredLength(position - mLastCheckPos) <= CheckSqrDistance) return;

    mLastCheckPos = position;
    const int32_t tier = PlayerSettings::Instance().cullingMaskLayer;
    for (const Ref<ObjectLoadData>& entry : mEntries) {
        const float distanceSqr = SquaredLength(Flattened(entry->cachedPosition - position));
        // The gap between the limits stops flicker at the border. With squared limits of 100 and
        // 144, an entry at distance 11 (121) keeps its present state.
        if (distanceSqr < entry->maxDistanceSqrForLoad) {
            // The quality tier only holds back showing; it does not hide an entry already shown.
            if (tier >= entry->quality) entry->SetDisplayState(true);
        } else if (distanceSqr > entry->minDistanceSqrForUnload) {
            entry->SetDisplayState(false);
        }
    }
}

void AutoLoadObjectByPosition::OnFrame() {
    // Goes backwards so that RemoveAt shifts only entries already stepped.
    for (int32_t index = mUpdateList.Count() - 1; index >= 0; --index)
        if (!mUpdateList[index]->Update()) mUpdateList.RemoveAt(index);
}

void AutoLoadObjectByPosition::AddToUpdate(const Ref<ObjectLoadData>& data) {
    // One that turns back halfway is fading already, and must not be stepped twice a frame.
    if (!mUpdateList.Contains(data)) mUpdateList.Add(data);
}

void AutoLoadObjectByPosition::Release() {
    for (const Ref<ObjectLoadData>& entry : mEntries) entry->Release();
    mUpdateList.Clear();
}

void ObjectLoadData::Init(bool autoAddShadow, Callback<Ref<ObjectLoadData>> addToUpdateAction) {
    mNeedShadow = autoAddShadow;
    mAddToUpdateAction = std::move(addToUpdateAction);
    // Bundles under "sceneobjs/" are loaded and instantiated here; all others use the pool,
    // without merging or fading.
    mUseInstancePool = !abName.starts_with("sceneobjs/");
    cachedPosition = parent->Position();
}

void ObjectLoadData::SetDisplayState(bool state) {
    // Stores the new state and compares the old one, so repeated sweeps with the same answer cost
    // nothing.
    if (std::exchange(mActiveState, state) == state) return;
    if (mUseInstancePool) return SetPooledState();
    // Once a load has been requested it is not repeated. If it is still running, PlayAnim finds no
    // object yet, and OnAssetLoaded applies the latest state.
    if (!state || mAssetHolder) return PlayAnim();
    mAssetHolder = AssetLoadTool::Instance().LoadAsset(abName, resName, {this, &ObjectLoadData::OnAssetLoaded});
}

void ObjectLoadData::SetPooledState() {
    if (!mActiveState)
        ReleasePooled();
    else if (!mObjectHolder)
        mObjectHolder = InstancePool::Instance().Request(abName, resName, {this, &ObjectLoadData::OnInstanceLoad});
    else if (mObjectHolder->RequestObj)
        mObjectHolder->RequestObj->SetActive(true);
}

void ObjectLoadData::ReleasePooled() {
    // The member is cleared before the holder is released, so calling this twice does no harm.
    if (mObjectHolder) std::exchange(mObjectHolder, nullptr)->Release(true);
}

void ObjectLoadData::PlayAnim() {
    // Only merged scenery fades. Leaving at a fade of 0.4 keeps the object active while it fades,
    // and Update hides it at 0; without a fade it is switched right here.
    const bool fades = combineMesh && (mActiveState ? mFadeValue < 1 : mFadeValue > 0);
    if (fades) AddToUpdate();
    if (mSceneObject && (mActiveState || !fades)) mSceneObject->SetActive(mActiveState);
}

bool ObjectLoadData::Update() {
    const float goal = mActiveState ? 1 : 0;
    // Relies on MoveTowards stopping exactly at the goal. With steps of 0.5 from 0 the first two
    // calls return true, and the third sees 1 and ends the updates.
    if (mFadeValue != goal) {
        SetFadeValue(MoveTowards(mFadeValue, goal, Time::Delta() * _fadeFactor));
        return true;
    }
    if (!mActiveState && mSceneObject) mSceneObject->SetActive(false);
    return false;
}

void ObjectLoadData::SetFadeValue(float value) {
    mFadeValue = value;
    // The block carries the fade to these renderers alone, so others that share the material are
    // not changed.
    mPropertyBlock.SetFloat(ShaderPropertyIds::_FadeId, value);
    for (const Ref<MeshRenderer>& renderer : mCachedDisplayRenderers)
        if (renderer) renderer->SetPropertyBlock(mPropertyBlock);
}

void ObjectLoadData::OnInstanceLoad(const Ref<InstanceHolder>& holder) {
    holder->RequestObj->SetActive(true);
    InitSceneObject(holder->RequestObj);
}

void ObjectLoadData::OnAssetLoaded(const Ref<AssetHolder>& holder) {
    const Ref<SceneObject> original = holder->Asset.As<SceneObject>();
    if (!original) return;
    mSceneObject = Instantiate(original, parent);
    InitSceneObject(mSceneObject);
    // Comes after InitSceneObject, which fills the renderer list. Release keeps the old fade
    // value, so a reloaded object has to start again from 0.
    SetFadeValue(0);
    // This also hides one that the player has left behind while it loaded.
    PlayAnim();
    Update();
}

void ObjectLoadData::InitSceneObject(const Ref<SceneObject>& object) {
    object->SetParent(parent->Owner(), Keep::Local);
    object->GetTransform()->ResetLocal();
    object->SetLayerRecursively(TagsLayers::Scene);
    // Merging switches children off and adds new ones, changes that a pooled instance would carry
    // back to the pool.
    if (combineMesh && !mUseInstancePool) CombineMesh(object);
    // A pooled instance may already have the component from an earlier use.
    if (mNeedShadow) object->GetOrAddComponent<SceneObjShadow>();
}

void ObjectLoadData::CombineMesh(const Ref<SceneObject>& object) {
    mCachedDisplayRenderers.Clear();
    // Makes one display renderer for each material, as a merged mesh is drawn with a single one.
    for (const auto& [material, group] : ClassifyMeshs(object->GetComponentsInChildren<MeshRenderer>())) {
        const int32_t index = mCachedDisplayRenderers.Count();
        mCachedDisplayRenderers.Add(CombineMesh(object->GetTransform(), index, material, group));
    }
}

ObjectLoadData::MeshGroups ObjectLoadData::ClassifyMeshs(const List<Ref<MeshRenderer>>& renderers) {
    MeshGroups groups;
    // Renderers without a mesh or material stay out of the groups, so they are neither merged nor
    // faded.
    for (const Ref<MeshRenderer>& renderer : renderers)
        if (renderer->mesh && renderer->SharedMaterial()) groups.GetOrAdd(renderer->SharedMaterial()).Add(renderer);
    return groups;
}

Ref<MeshRenderer> ObjectLoadData::CombineMesh(const Ref<Transform>& root, int32_t index, const Ref<Material>& material,
                                              const List<Ref<MeshRenderer>>& renderers) {
    if (renderers.Count() == 1) return renderers.First();
    std::vector<Mesh::Piece> pieces;
    for (const Ref<MeshRenderer>& renderer : renderers) {
        // Read from right to left, the product takes a vertex from the piece's space to the world
        // and then into the root's space.
        pieces.push_back({renderer->mesh, root->WorldToLocal() * renderer->GetTransform()->LocalToWorld()});
        // The merged mesh takes over from the piece, which would otherwise be drawn a second time.
        renderer->Owner()->SetActive(false);
    }
    const std::string name = Format("combinemesh_{0}_{1}", root->Name(), index);
    const Ref<MeshRenderer> merged = SceneObject::Create(name, root->Owner())->AddComponent<MeshRenderer>();
    merged->mesh = Mesh::Combine(pieces);
    merged->mesh->SetName(name);
    merged->SetSharedMaterial(material);
    // The first renderer's shadow mode stands for the whole group.
    merged->shadowMode = renderers.First()->shadowMode;
    return merged;
}

void ObjectLoadData::Release() {
    AssetHolder::Release(mAssetHolder);
    DestroyLater(std::exchange(mSceneObject, nullptr));
    ReleasePooled();
    mCachedDisplayRenderers.Clear();
    // Without this reset the next SetDisplayState(true) would see no change and load nothing.
    mActiveState = false;
}
