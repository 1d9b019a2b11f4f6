#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"
#include "items/ItemIndex.h"

class WidgetAtlas;
class WidgetLabel;

/// The cell in which a window shows an item.
class UIPropItem final : public Component {
public:
    Ref<WidgetLabel> NumLabel;

    void Init(ItemIndex, uint32_t /*itemForShow*/, int32_t /*num*/, const Ref<WidgetAtlas>&, int32_t /*depth*/) {
        Unbuilt("UIPropItem::Init");
    }
};
