#pragma once

#include "base/Math.h"
#include "data/TableHandler.h"

class WidgetLabel;

/// How one type of floating text looks: a row of the table of this name.
class c_jumpwordtext final : public Object {
public:
    std::string type;
    /// Counts only without a gradient.
    Color color = Color::White();
    Color topcolor = Color::White();
    Color bottomcolor = Color::White();
    bool applyGradient = false;
    int32_t fontszie = 0;
    /// A format for the value, unless it is a single character.
    std::string style;
    /// Empty for the default clip.
    std::string animationName;

    static void OnLoadConfig(std::string_view config, ByteView data);
    /// A type without a row shows the bare value in white.
    static void SetJumpwordLabel(std::string_view type, int64_t value, const Ref<WidgetLabel>& jumpwordLabel);
    static std::string GetJumpwordAnimation(std::string_view type, int64_t value = 0);
};
