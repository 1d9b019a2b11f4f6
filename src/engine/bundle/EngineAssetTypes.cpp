/*
 * Teaches the asset type table how to turn the bytes behind each listed file extension into an
 * engine object. The table pairs an extension with a rank and a decoder, and all of it is handed
 * to AssetTypes::Register during static initialisation. The decoders share one signature, from an
 * AssetSource to a Ref<EngineObject>, so types that need only the bytes share a template and the
 * others add the path, the name or the resolver.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/bundle/AssetTypes.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/render/shaders/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace {

template <class T>
Ref<EngineObject> DecodeBytes(AssetSource& source) {
    return T::Decode(source.bytes);
}

Ref<EngineObject> DecodeTemplate(AssetSource& source) {
    return LoadTemplate(source.bytes, AssetTypes::WithoutExtension(source.path), source.assets);
}

Ref<EngineObject> DecodeScene(AssetSource& source) {
    const Ref<SceneObject> scene = LoadSceneTemplate(source.bytes, source.path, source.assets);
    // SceneLoad names the scene it creates after its template object, so the name has to be set on
    // the object here.
    scene->SetName(source.name);
    return scene;
}

/// Pictures are large and slow to decode, and are mostly loaded well before they are drawn.
Ref<EngineObject> DecodeTexture(AssetSource& source) {
    // The view points into this block, so the shared pointer is passed along with it to keep the
    // bytes alive.
    const auto bytes = std::make_shared<const AssetBytes>(std::move(source.bytes));
    return Texture::DecodeAside(AsBytes(bytes->View()), bytes, source.name);
}

Ref<EngineObject> DecodeMaterial(AssetSource& source) {
    // The callback holds a pointer to the resolver and not a copy, so it is valid only as long as
    // the resolver.
    return Material::Decode(source.bytes, source.name, std::bind_front(&AssetResolver::Resolve, &source.assets));
}

// The cast is unchecked and relies on this function being listed for ".mixer" alone. The first
// match wins, and no match gives null.
Ref<EngineObject> FindMixerGroup(EngineObject& mixer, std::string_view path, std::string_view) {
    const List<Ref<AudioMixerGroup>> groups = static_cast<AudioMixer&>(mixer).FindGroups(path);
    return groups.IsEmpty() ? nullptr : groups.First();
}

bool RegisterAll() {
    const AssetType types[] = {
        {".template", AssetRank::Template, DecodeTemplate},
        {SceneLoad::kExtension, AssetRank::Template, DecodeScene},
        {BundleManifest::kExtension, AssetRank::Description, DecodeBytes<BundleManifest>},
        {".mixer", AssetRank::Description, DecodeBytes<AudioMixer>, FindMixerGroup},
        {".material", AssetRank::Description, DecodeMaterial},
        {".glsl", AssetRank::Media, DecodeBytes<Shader>},
        {".png", AssetRank::Media, DecodeTexture},
        {".jpg", AssetRank::Media, DecodeTexture},
        {".wav", AssetRank::Media, DecodeBytes<AudioClip>},
        {".ogg", AssetRank::Media, DecodeBytes<AudioClip>},
        {".mp3", AssetRank::Media, DecodeBytes<AudioClip>},
    };
    // The walk stops at the first type for which Register answers false, leaving the later ones
    // unregistered.
    return std::ranges::all_of(types, AssetTypes::Register);
}

const bool kAreRegistered = RegisterAll();

}  // namespace
