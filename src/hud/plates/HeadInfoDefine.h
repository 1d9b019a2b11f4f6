#pragma once

#include <cstdint>

namespace HeadInfo {

/// The kinds of overhead widget. The scripts can give the reserved ones a class; `Count` stands for all kinds.
enum class eHeadInfoType : int32_t {
    None,
    Shield,
    Blood,
    AbTitle,
    Name,
    Description,
    HudTitle,
    HudTitleLeftBg,
    HudTitleRightBg,
    CampPosition,
    Special,
    Chat,
    HudTitleImg,
    Camp,
    HudTitleBg,
    Medal,
    SwornIcon,
    SwornTitle,
    Reserve1,
    Reserve2,
    Count,
};

/// Labels and static sprites get their first look back when they are returned. A custom clone may hold several widgets.
enum class eAtlasType : int32_t { Font, Static, Dynamic, Custom, Count };

/// The classes that fill widgets.
enum class eWidgetProcessType : int32_t {
    Blood,
    AbTitle,
    Name,
    Description,
    HudTitle,
    HudTitleLeftBg,
    HudTitleRightBg,
    CampPosition,
    Special,
    Chat,
    HudTitleImg,
    Camp,
    HudTitleBg,
    Medal,
    SwornIcon,
    SwornTitle,
    Lua,
};

/// These take two widgets: the bar and its background.
constexpr bool IsBar(eHeadInfoType kind) { return kind == eHeadInfoType::Shield || kind == eHeadInfoType::Blood; }

}  // namespace HeadInfo
