#include "actors/AvatarMeshHolder.h"

#include "engine/bundle/AssetTypes.h"
#include "engine/scene/Template.h"

namespace {

Ref<EngineObject> DecodePart(AssetSource& source) {
    const Ref<AvatarMeshHolder> part = New<AvatarMeshHolder>();
    LoadFields(*part, source.bytes, source.path, source.assets);
    return part;
}

const bool kIsRegistered = AssetTypes::Register({".part", AssetRank::Description, DecodePart});

}  // namespace
