#pragma once

#include "activities/titles/TitleSetting.h"
#include "widgets/text/WidgetLabel.h"

/// What the titles in windows and those above heads have in common.
namespace TitleArt {

constexpr const char* kGlowSprite = "yiji_guang";
/// How much wider the glow is than its title.
constexpr int32_t kGlowMargin = 5;

/// The tables name a picture or an effect by its bundle, whose last step is the asset.
inline std::string AssetOf(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

/// Shows the title's name in its colours.
inline void Print(WidgetLabel& label, const TitleSetting::TitleLevelAttr& title) {
    label.SetText(title.szTitleName);
    label.SetGradient(true);
    label.SetGradientTop(title.gradientTopColor);
    label.SetGradientBottom(title.gradientBottomColor);
    label.SetEffect(LabelEffect::Outline);
    label.SetEffectColor(title.effectColor);
}

}  // namespace TitleArt
