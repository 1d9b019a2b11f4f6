/*
 * Switches a pooled copy between waiting and being shown. `Store` leaves the copy's active state
 * alone, while `Show` activates it last, once its name, layer, parent and placement are set.
 */
#include "items/cells/CellPlacement.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int32_t kMainLayer = Layers::Find("UI");

}  // namespace

void CellPlacement::Store(const Ref<SceneObject>& copy, const Ref<SceneObject>& pool) {
    copy->SetParent(pool, Keep::Local);
    copy->SetLayerRecursively(kMainLayer);
}

void CellPlacement::Show(const Ref<SceneObject>& copy, const Ref<Transform>& parent, Vector3 place,
                         const std::string& name, std::string_view layer) {
    copy->SetName(name);
    const int32_t named = Layers::Find(layer);
    // A layer name that is not found falls back to the main layer.
    copy->SetLayerRecursively(named >= 0 ? named : kMainLayer);
    copy->SetParent(parent->Owner(), Keep::Local);
    copy->GetTransform()->SetLocalPosition(place);
    copy->GetTransform()->SetLocalScale(Vector3(1));
    copy->GetTransform()->SetLocalRotation(FromEuler(Vector3(0)));
    copy->SetActive(true);
}
