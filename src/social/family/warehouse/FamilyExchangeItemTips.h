#pragma once

#include "engine/scene/Component.h"

class Item;
class UIKeyboardInput;
class UIPropItem;
class WidgetLabel;
struct PermanentitemsData;

/// The tip of one catalogue entry of the family warehouse: its price and limit, and the amount to take.
class FamilyExchangeItemTips final : public Component {
public:
    Ref<UIPropItem> mItem;
    Ref<WidgetLabel> mName;
    Ref<WidgetLabel> mIntro;
    Ref<WidgetLabel> mExchangLimit;
    Ref<WidgetLabel> mNeedSocre;
    Ref<UIKeyboardInput> keyBoardInput;
    Ref<PermanentitemsData> curData;

    /// For an item of the catalogue.
    void Show(const Ref<Item>& item);
    void OnClickEvent(const Ref<SceneObject>& object);
    void RefeashScore(const Ref<UIKeyboardInput>& input);
    void ExChangeItem();

private:
    void OnCreate() override;
};
