/*
 * Turns ranking data into a scrolled list of rows. RefreshUI keeps a copy of the data and its
 * type, fills a row per entry with places counted from 1, then arranges the grid and scrolls back
 * to the start.
 */
#pragma once

#include "base/List.h"
#include "engine/scene/Component.h"
#include "social/family/FamilyBossRankManager.h"

class FamilyBossDamageRankItem;
class ScrollView;
class WidgetGrid;

/// The list that shows one family boss ranking.
class FamilyBossDamageRank final : public Component {
public:
    /// The first row, copied for the others.
    Ref<FamilyBossDamageRankItem> templateItem;
    Ref<WidgetGrid> grid;
    Ref<ScrollView> scrollView;

    void RefreshUI(const List<FamilyBossDamageRankData>& data, FamilyBossRankType type);

    const List<Ref<FamilyBossDamageRankItem>>& Rows() const { return itemList_; }
    const List<FamilyBossDamageRankData>& curData() const { return curData_; }
    FamilyBossRankType curType() const { return curType_; }

private:
    void OnStart() override;

    // Holds the rows of the latest RefreshUI, which empties it before filling it again.
    List<Ref<FamilyBossDamageRankItem>> itemList_;
    List<FamilyBossDamageRankData> curData_;
    FamilyBossRankType curType_ = FamilyBossRankType::FAMILY;
};
