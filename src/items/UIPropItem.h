#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"
#include "items/ItemIndex.h"

class WidgetAtlas;
class WidgetLabel;
class WidgetSprite;
struct ItemInfo;

/// The flags for what an item cell shows.
enum class ePropShowItem : uint32_t {
    ShownNon = 0,
    ShowName = 1,
    ShowNum = 2,
    ShowCombine = 4,
    ShowSuo = 8,
    ShowRedBg = 16,
    ShowBetterEquipArrow = 32,
    ShowValuableSpr = 64,
    ShowExpired = 128,
    ShowTimeOut = 256,
};

/// The cell in which a window shows an item.
class UIPropItem final : public Component {
public:
    Ref<WidgetLabel> NumLabel;

    void Init(ItemIndex, uint32_t /*itemForShow*/, int32_t /*num*/, const Ref<WidgetAtlas>&, int32_t /*depth*/) {
        Unbuilt("UIPropItem::Init");
    }

    void FastSetClickDefault(const Ref<SceneObject>& /*dragObject*/) { Unbuilt("UIPropItem::FastSetClickDefault"); }
    static void SetIcon(const Ref<WidgetSprite>&, const Ref<ItemInfo>&, const Ref<WidgetAtlas>&) {
        Unbuilt("UIPropItem::SetIcon");
    }
    static void SetIconBg(const Ref<WidgetSprite>&, const Ref<ItemInfo>&, bool /*pixelPerfect*/) {
        Unbuilt("UIPropItem::SetIconBg");
    }
};
