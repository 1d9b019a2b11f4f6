/*
 * Passes the component's item fields to the `UIPropItem` on the same object, if there is one.
 */
#include "items/cells/windows/PreinstallPropItem.h"

#include "engine/scene/SceneObject.h"
#include "items/cells/windows/UIPropItem.h"

void PreinstallPropItem::OnCreate() {
    if (const Ref<UIPropItem> cell = GetComponent<UIPropItem>())
        cell->Init(ItemIndex{nGenre, nDetailType, nParticular, nLevel}, itemforshow, num, nullptr, 0);
}
