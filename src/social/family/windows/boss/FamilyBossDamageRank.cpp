#include "social/family/windows/boss/FamilyBossDamageRank.h"

#include "engine/scene/SceneObject.h"
#include "social/family/windows/boss/FamilyBossDamageRankItem.h"
#include "ui/UIHelper.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"

void FamilyBossDamageRank::RefreshUI(const List<FamilyBossDamageRankData>& data, FamilyBossRankType type) {
    curData_ = data;
    curType_ = type;
    itemList_.Clear();
    UIHelper::InitItem(templateItem->Owner()->Parent()->GetTransform(), templateItem, data.Count(),
                       [&](const Ref<FamilyBossDamageRankItem>& row, int32_t index) {
                           row->Owner()->SetActive(true);
                           row->SetData(data[index], index + 1, type);
                           itemList_.Add(row);
                       });
    grid->Arrange();
    scrollView->ResetPosition();
}

// A ranking shown as its window opens is measured before the list's view has its size, so the list starts again.
void FamilyBossDamageRank::OnStart() { scrollView->ResetPosition(); }
