/*
 * Loads the listed objects through the slow queue, a limited number at a time. Creation starts the
 * first loads, and each one that ends starts the next: with 5 entries and a limit of 2, the third
 * begins when one of the first two ends. Disposal gives back the holders and the objects.
 */
#include "map/scenery/SceneObjectLoadOpt.h"

#include "core/Messenger.h"
#include "engine/scene/Instantiate.h"
#include "map/MapEvents.h"

void SceneObjectLoadOpt::OnCreate() {
    while (mLoadIndex < std::min(SameTimeLoadCount, LoadDatas.Count())) LoadSceneObj(mLoadIndex++);
}

void SceneObjectLoadOpt::OnDispose() {
    for (ObjectLoadData& entry : LoadDatas) ReleaseSceneObject(entry);
}

void SceneObjectLoadOpt::LoadSceneObj(int32_t index) {
    if (!LoadDatas.HasIndex(index)) return;
    ObjectLoadData& entry = LoadDatas[index];
    entry.assetHolder = AssetLoadTool::Instance().LoadAsset(
        entry.abName, entry.resName, {this, &SceneObjectLoadOpt::OnAssetLoaded}, eAssetLoadQueue::Slow);
}

void SceneObjectLoadOpt::OnAssetLoaded(const Ref<AssetHolder>& holder) {
    const Ref<SceneObject> original = holder->Asset.As<SceneObject>();
    for (ObjectLoadData& entry : LoadDatas) {
        // Entries may share one holder, so the whole list is walked, and those that already have
        // their object are skipped.
        if (!original || entry.assetHolder != holder || entry.sceneObject) continue;
        entry.sceneObject = Instantiate(original, entry.parent);
        entry.sceneObject->GetTransform()->ResetLocal();
        Messenger<std::string, std::string>::Broadcast(MessengerKeyDefine::Key_SceneObjLoad, holder->AssetBundleName,
                                                       holder->AssetName);
    }
    // Reached without an original too, so one missing object does not stop the rest.
    LoadSceneObj(mLoadIndex++);
}

void SceneObjectLoadOpt::ReleaseSceneObject(ObjectLoadData& entry) {
    AssetHolder::Release(entry.assetHolder);
    DestroyLater(std::exchange(entry.sceneObject, nullptr));
}
