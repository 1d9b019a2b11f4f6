/*
 * Looks baked maps up in the component created last, held weakly; without one, or outside its
 * list, gives null.
 */
#include "engine/render/lighting/LightMaps.h"

#include "base/Immortal.h"

namespace {

WeakRef<LightMaps>& Current() { return Immortal<WeakRef<LightMaps>>(); }

}  // namespace

Ref<Texture> LightMaps::At(int32_t index) {
    const Ref<LightMaps> maps = Current().Lock();
    return maps && maps->textures.HasIndex(index) ? maps->textures[index] : nullptr;
}

void LightMaps::OnCreate() { Current() = this; }
