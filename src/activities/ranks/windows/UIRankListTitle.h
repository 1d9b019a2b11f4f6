#pragma once

#include "base/List.h"
#include "engine/scene/Component.h"

class RankTypeTemplate;
class WidgetLabel;
class WidgetSprite;

/// One column's title in the ranking list's title bar, with the line that parts it from the next.
class UIRankListTitleField final : public Component {
public:
    Ref<WidgetSprite> spSplitLine;
    Ref<WidgetLabel> label;

    /// Spreads the title over `from` to `to` of the bar, in whole units.
    void Setup(const std::string& title, float from, float to, bool showSplit);
};

/// The title bar of a board's list: one title for each of its columns, as wide as the column's share.
class UIRankListTitle final : public Component {
public:
    Ref<UIRankListTitleField> fieldTemplate;
    /// The ends of the bar.
    Ref<Transform> tfLeft;
    Ref<Transform> tfRight;
    List<Ref<UIRankListTitleField>> fields;
    Ref<RankTypeTemplate> rt;
    float totalLen = 0;

    void Set(const Ref<RankTypeTemplate>& type);

private:
    void OnCreate() override;
};
