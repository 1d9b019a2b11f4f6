#pragma once

#include <string>

#include "base/List.h"
#include "base/Marks.h"
#include "base/Math.h"
#include "base/Object.h"

/// An effect that a model pop-up plays at one of its model's animation events.
struct REFLECTED TaskModelEventData {
    std::string AnimEvent;
    std::string EffectAbName;
    std::string EffectResName;
    /// Seconds.
    float DurationTime = 0;
};

/// A model that "UITaskModelDisplay" shows once, when the player reaches a step of a stage. Bit `Id & 31` of the
/// fly-effect task value marks it shown.
struct REFLECTED TaskModelDisplayOnUIData final : Object {
    /// The sides that the pictures are anchored to.
    enum class REFLECTED AnchorSide : int32_t {
        BottomLeft,
        Left,
        TopLeft,
        Top,
        TopRight,
        Right,
        BottomRight,
        Bottom,
        Center
    };

    int32_t Id = 0;
    std::string ModelAbName;
    std::string ModelResName;
    List<TaskModelEventData> mEventDatas;
    /// An `AnchorSide`.
    int32_t TexDisplaySide = 0;
    Vector3 TexDisplayLocalPos;
    int32_t AnimEndSide = 0;
    Vector3 AnimEndLocalPos;
    std::string Description;
    int32_t TriggerOperate = 0;
};
