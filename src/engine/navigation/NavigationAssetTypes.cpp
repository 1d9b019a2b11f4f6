/*
 * Registers, during static initialisation, the decoder that turns the bytes of a ".navigation"
 * asset into a `NavigationMesh`.
 */
#include "engine/bundle/AssetTypes.h"
#include "engine/navigation/NavigationMesh.h"

namespace {

Ref<EngineObject> DecodeNavigation(AssetSource& source) { return New<NavigationMesh>(AsBytes(source.bytes)); }

const bool kIsRegistered = AssetTypes::Register({".navigation", AssetRank::Description, DecodeNavigation});

}  // namespace
