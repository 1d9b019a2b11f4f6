#pragma once

#include "base/List.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

class WidgetSprite;

/// The bubble behind a line of the chat windows. Its template sets all but the last two fields.
class UIChatBubbleItem final : public Component {
public:
    Ref<WidgetSprite> BubbleSprite;
    Vector2 BubbleLeftPos{0};
    Vector2 BubbleRightPos{0};
    Vector2 ContentLeftPos{0};
    Vector2 ContentRightPos{0};
    Vector2 IMLeftPos{0};
    Vector2 IMRightPos{0};
    float IMContentPositionOffset = 0;
    /// Added to the content's size.
    Vector2 BubbleSizeExpand{0};
    /// The smallest size, or on a fixed axis the size.
    Vector2 BubbleSizeLimit{0};
    int32_t ContentWidthLimit = 0;
    bool IsBgFixedSizeX = false;
    bool IsBgFixedSizeY = false;
    /// Beneath the background, and mirrored back for the player's own lines.
    List<Ref<SceneObject>> NotFlipObjs;
    int32_t BubbleId = 0;
    /// When it went back to the pool.
    float IdleTime = 0;

    void Init(int32_t bubbleId) { BubbleId = bubbleId; }
    void Release();
    /// `size` is the content's; the player's own lines point right.
    void SetLayout(Vector2 size, bool arrowToRight, float xSizeExt);
    /// The background's size for a content of `size`.
    Vector2 BubbleSize(Vector2 size) const;
};
