#include "engine/bundle/AssetTypes.h"
#include "engine/scene/Template.h"
#include "widgets/text/WidgetFont.h"

namespace {

template <class T>
Ref<EngineObject> DecodeFields(AssetSource& source) {
    const Ref<T> asset = New<T>();
    LoadFields(*asset, source.bytes, source.path, source.assets);
    return asset;
}

const bool kAreRegistered = AssetTypes::Register({".atlas", AssetRank::Description, DecodeFields<WidgetAtlas>}) &&
                            AssetTypes::Register({".font", AssetRank::Description, DecodeFields<WidgetFont>});

}  // namespace
