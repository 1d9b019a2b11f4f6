/*
 * Registers ".part" files during static initialisation, decoded field by field into
 * `AvatarMeshHolder`.
 */
#include "actors/AvatarMeshHolder.h"

#include "engine/bundle/AssetTypes.h"

namespace {

const bool kIsRegistered = AssetTypes::Register({".part", AssetRank::Description, DecodeFields<AvatarMeshHolder>});

}  // namespace
