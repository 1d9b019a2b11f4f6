#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Ref.h"

enum class REFLECTED enUplevelShowData : int32_t { en_ui, en_skill, en_activity };

/// One announcement of what a level or an unlocked system brings: a new window, skill or activity.
class REFLECTED UplevelShowData final : public Object {
public:
    enUplevelShowData type = enUplevelShowData::en_ui;
    std::string Name;
    /// The level that brings it.
    int32_t reqlevel = 0;
    std::string icon;
    std::string Desc;
    int32_t starlevel = 0;
    /// Seconds.
    float duringtime = 0;
    /// Whether lookups find it.
    bool show = false;
    bool showefx = false;
    float Protecttime = 0;
    /// Skill announcements only.
    int32_t faction = 0;
    int32_t skillid = 0;
    /// Window and activity announcements.
    int32_t Id = 0;
    /// Window announcements only.
    int32_t SysId = 0;
    /// Activity announcements only: the node on screen.
    std::string Sysname;
    /// A window's class name, '/' and the path of the skill's icon beneath it.
    std::string skillIconPath;

    /// By level: -1, 0 or 1. Throws without another.
    int32_t CompareTo(const Ref<UplevelShowData>& other) const;
};
