/*
 * Sizes the bubble to its content, mirrors it for lines that point right and moves it to its side.
 * BubbleSize works out the size without changing anything, and SetLayout applies it.
 */
#include "chat/windows/UIChatBubbleItem.h"

#include "engine/scene/Time.h"
#include "widgets/WidgetSprite.h"

namespace {

/// The background's side along one axis: fixed, or the content's with its margin but no smaller than the limit.
int32_t SideOf(float content, float expand, float limit, bool fixed) {
    // With a limit of 60 and a margin of 20, content of 100 gives 120 and content of 30 gives 60;
    // a fixed axis gives 60 for both.
    const auto least = static_cast<int32_t>(limit);
    return fixed ? least : std::max(least, static_cast<int32_t>(content + expand));
}

}  // namespace

void UIChatBubbleItem::Release() { IdleTime = Time::Now(); }

Vector2 UIChatBubbleItem::BubbleSize(Vector2 size) const {
    return {static_cast<float>(SideOf(size.x, BubbleSizeExpand.x, BubbleSizeLimit.x, IsBgFixedSizeX)),
            static_cast<float>(SideOf(size.y, BubbleSizeExpand.y, BubbleSizeLimit.y, IsBgFixedSizeY))};
}

void UIChatBubbleItem::SetLayout(Vector2 size, bool arrowToRight, float xSizeExt) {
    const Vector2 side = BubbleSize(size);
    BubbleSprite->SetSize(static_cast<int32_t>(side.x), static_cast<int32_t>(side.y));
    const Vector3 scale = arrowToRight ? Vector3(-1, 1, 1) : Vector3(1);
    BubbleSprite->GetTransform()->SetLocalScale(scale);
    // These sit beneath the mirrored background, so a second -1 cancels the first and they read
    // the right way round.
    for (const Ref<SceneObject>& object : NotFlipObjs) object->GetTransform()->SetLocalScale(scale);
    const Vector2 position =
        arrowToRight ? BubbleRightPos + Vector2(xSizeExt, 0) : BubbleLeftPos - Vector2(xSizeExt, 0);
    BubbleSprite->GetTransform()->SetLocalPosition({position, 0});
    // Anchors are updated last, since they follow the size and place set above.
    BubbleSprite->Owner()->ForEach(Hidden::Skip, [](SceneObject& object) {
        if (const Ref<Widget> widget = object.GetComponent<Widget>(); widget && widget->Enabled())
            widget->UpdateAnchors();
    });
}
