#pragma once

#include "hud/plates/HeadItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace HeadInfo {

/// Fills and places the widgets that a head item was lent for one kind, and gives them back when it is pooled.
class REFLECTED WidgetInfo : public Object, public IPoolObjectInterface {
public:
    eHeadInfoType InfoType = eHeadInfoType::None;
    WeakRef<HeadItem> Container;  // which owns this
    /// The first of the widgets.
    Ref<Widget> DisplayUI;
    /// Its place in the item's layout.
    Vector2 Offset;
    List<Ref<Widget>> WidgetList;
    /// Names the pool that it came from.
    NOT_REFLECTED eWidgetProcessType process = eWidgetProcessType::Lua;

    /// The room that it takes in the layout.
    virtual int32_t Height() const { return DisplayUI->Height(); }
    virtual int32_t Width() const { return DisplayUI->Width(); }
    virtual void UpdatePos(float posX, float posY);
    void ClearAllData() override;
    virtual void Init(const Ref<HeadItem>& headItem, eHeadInfoType infoType, const List<Ref<Widget>>& widgets);
    /// Reads what it shows.
    virtual void UpdateWidgetState() = 0;
    /// Takes a value that changes often, or is told to read one.
    virtual void UpdateWidgetValue(const Any& /*obj*/) {}
    void SetOffset(Vector3 offset) { Offset = offset; }

protected:
    /// The height of a widget that reaches out of its row.
    static constexpr int32_t kFlat = 2;
    /// Sets a row apart from its neighbours.
    static constexpr int32_t kGap = 10;

    Ref<Npc> Entity() const { return Container->TargetNpc(); }
    Ref<WidgetSprite> Sprite() const { return DisplayUI.Cast<WidgetSprite>(); }
    Ref<WidgetLabel> Label() const { return DisplayUI.Cast<WidgetLabel>(); }
    /// At the picture's own size.
    void ShowSprite(std::string name) const;

private:
    Ref<Transform> mCachedTrans;
};

}  // namespace HeadInfo
