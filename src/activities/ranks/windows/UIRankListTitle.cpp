/*
 * Lays out the title bar of a ranking list from the columns of a board type. Set measures the bar
 * between its two end marks, discards the previous titles, and walks the columns from left to
 * right, each starting where the one before ended. Setup then places one title within its span.
 */
#include "activities/ranks/windows/UIRankListTitle.h"

#include <cmath>

#include "activities/ranks/RankSetting.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIBase.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr float kPercent = 100;

}  // namespace

void UIRankListTitleField::Setup(const std::string& title, float from, float to, bool showSplit) {
    label->SetText(title);
    label->SetPivot(Pivot::Center);
    // Both edges are rounded up, not the width, so neighbours meet without a gap: edges at 0, 33.3
    // and 66.6 become 0, 34 and 67.
    const int32_t start = CeilToInt(from), end = CeilToInt(to);
    GetTransform()->SetLocalPosition({static_cast<float>(start), 0, 0});
    label->GetTransform()->SetLocalPosition({static_cast<float>((end - start) / 2), 0, 0});
    spSplitLine->Owner()->SetActive(showSplit);
    spSplitLine->GetTransform()->SetLocalPosition({static_cast<float>(end - start), 0, 0});
}

void UIRankListTitle::OnCreate() { fieldTemplate->Owner()->SetActive(false); }

void UIRankListTitle::Set(const Ref<RankTypeTemplate>& type) {
    totalLen = tfRight->LocalPosition().x - tfLeft->LocalPosition().x;
    for (const Ref<UIRankListTitleField>& field : fields) DestroyLater(field->Owner());
    fields.Clear();
    float x = tfLeft->LocalPosition().x;
    const int32_t count = type->fields.Count();
    for (int32_t index = 0; index < count; ++index) {
        const RankTypeTemplate::Field& column = type->fields[index];
        const Ref<SceneObject> copy =
            UIBase::Instantiate(fieldTemplate->Owner(), GetTransform(), Format("field{0}", index + 1));
        const Ref<UIRankListTitleField> title = copy->GetComponent<UIRankListTitleField>();
        // On a bar from -300 to 300, a width of 25 takes 150 units, so the first title spans -300
        // to -150.
        const float to = x + column.wide / kPercent * totalLen;
        title->Setup(column.title, x, to, index < count - 1);
        fields.Add(title);
        x = to;
    }
}
