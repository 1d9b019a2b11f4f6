#pragma once

#include "engine/scene/Component.h"

/// A scrolling list that reuses its rows.
class ScrollViewExtension final : public Component {
public:
    /// A row must be filled for an index.
    Callback<Ref<SceneObject>, int32_t, Ref<ScrollViewExtension>> onUpdateItem;
    Callback<int32_t, int32_t, Ref<ScrollViewExtension>> onScrollView;
    Callback<int32_t, Ref<ScrollViewExtension>> onClickItem;
};
