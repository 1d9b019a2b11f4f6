/*
 * Registers clips, controllers and model files by extension while static objects are initialised,
 * so that later loads can find a decoder for each; models also get a lookup for their parts.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ModelImport.h"
#include "engine/bundle/AssetTypes.h"

namespace {

Ref<EngineObject> DecodeModel(AssetSource& source) {
    return ImportModel(AsBytes(source.bytes), source.name, source.assets);
}

Ref<EngineObject> FindInModel(EngineObject& model, std::string_view part, std::string_view className) {
    // Nothing is checked here, so `model` must be a scene object that carries ModelContents.
    return static_cast<SceneObject&>(model).GetComponent<ModelContents>()->Find(part, className);
}

bool RegisterAll() {
    const AssetType types[] = {
        {".clip", AssetRank::Description, DecodeFields<AnimationClip>},
        {".controller", AssetRank::Description, DecodeFields<AnimatorController>},
        {".glb", AssetRank::Model, DecodeModel, FindInModel},
        {".gltf", AssetRank::Model, DecodeModel, FindInModel},
    };
    return std::ranges::all_of(types, AssetTypes::Register);
}

const bool kAreRegistered = RegisterAll();

}  // namespace
