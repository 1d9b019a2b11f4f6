#pragma once

#include "engine/scene/Component.h"

class Item;
class UIBase;
class UIPropItem;
class WidgetButton;
class WidgetLabel;

/// One task that another member asks help with, in "UIFamilyBountySeekHelp": the item he needs and a button to hand
/// it in for him.
class FamilyBountySeekItem final : public Component {
public:
    Ref<SceneObject> iconPosition;
    Ref<WidgetLabel> itemName;
    /// Pieces of the item in the player's bag.
    Ref<WidgetLabel> Count;
    Ref<WidgetButton> payButton;
    Ref<WidgetLabel> payText;

    /// The window that lends the row its item cell.
    WeakRef<UIBase> owner;

    void RefreshUI(int32_t memberId, int32_t taskId);
    void OnPayButton();

    const Ref<Item>& NeededItem() const { return item_; }
    int32_t TaskId() const { return taskId_; }

private:
    Ref<UIPropItem> propItem_;
    Ref<Item> item_;
    int32_t taskId_ = 0;
    int32_t memberId_ = 0;
    int32_t myCount_ = 0;
};
