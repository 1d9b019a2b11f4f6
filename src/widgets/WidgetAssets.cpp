/*
 * Registers the `.atlas` and `.font` types during static initialisation, the second only if the
 * first succeeds.
 */
#include "engine/bundle/AssetTypes.h"
#include "widgets/text/WidgetFont.h"

namespace {

const bool kAreRegistered = AssetTypes::Register({".atlas", AssetRank::Description, DecodeFields<WidgetAtlas>}) &&
                            AssetTypes::Register({".font", AssetRank::Description, DecodeFields<WidgetFont>});

}  // namespace
