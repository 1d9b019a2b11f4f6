#include "hud/plates/WidgetInfo.h"

namespace HeadInfo {

void WidgetInfo::Init(const Ref<HeadItem>& headItem, eHeadInfoType infoType, const List<Ref<Widget>>& widgets) {
    Container = headItem;
    InfoType = infoType;
    WidgetList.AddRange(widgets);
    DisplayUI = widgets.First();
    mCachedTrans = DisplayUI->GetTransform();
    UpdateWidgetState();
    UpdateWidgetValue({});
}

void WidgetInfo::UpdatePos(float posX, float posY) {
    mCachedTrans->SetLocalPosition({Offset.x + posX, Offset.y + posY, mCachedTrans->LocalPosition().z});
}

void WidgetInfo::ClearAllData() {
    mCachedTrans = nullptr;
    InfoType = eHeadInfoType::None;
    Container = nullptr;
    DisplayUI = nullptr;
    HeadItem::WidgetsReturnFunc(WidgetList);
    WidgetList.Clear();
}

void WidgetInfo::ShowSprite(std::string name) const {
    Sprite()->SetSpriteName(std::move(name));
    DisplayUI->FitToContent();
}

}  // namespace HeadInfo
