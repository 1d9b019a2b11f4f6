#include "social/family/windows/UIFamilyPageInfo.h"

#include "social/family/FamilyManager.h"
#include "ui/controls/ScrollViewExtension.h"
#include "widgets/Panel.h"

void UIFamilyPageInfo::OnCreate() {
    family = FamilyManager::Instance().SelfFamily;
    if (scrollExtension) scrollExtension->onUpdateItem += {this, &UIFamilyPageInfo::FillRow};
}

void UIFamilyPageInfo::InitScrollContent(int32_t itemMax, int32_t rCurIndex) {
    scrollExtension->Release();
    if (itemMax <= 0) return;
    // A list shown in this frame has not yet fitted its clip area, which places the rows.
    if (const Ref<Panel> clip = scrollExtension->Owner()->GetComponent<Panel>()) clip->FitClipRegion();
    scrollExtension->itemMax = itemMax;
    scrollExtension->Init(rCurIndex <= 0);
}
