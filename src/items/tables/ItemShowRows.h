#pragma once

#include <array>
#include <string>

#include "base/List.h"
#include "base/Math.h"
#include "core/values/ItemIndex.h"
#include "core/values/MagicAttrib.h"

/// What an item shows beyond its template: a model, the skills and attributes that it grants, a battle point.
struct REFLECTED OtherItemShowData final : Object {
    static constexpr int32_t kSkills = 6;
    static constexpr int32_t kAttributes = 8;

    int32_t NeedCount = 0;
    int32_t ShowBattlePoint = 0;
    std::string AbName;
    std::string ResName;
    std::string ShowMagicDes;
    std::array<int32_t, kSkills> nSkillId{};
    std::array<int32_t, kSkills> nSkillLevel{};
    /// Always all eight; an unnamed one has no attribute.
    List<MagicAttrib> sMagicAttrib;
};

/// An item of a wrap group, with the camera of its model's preview.
struct REFLECTED WrapItemShowData final : Object {
    int32_t WrapTypeId = 0;
    int32_t NeedCount = 0;
    std::string AbName;
    std::string ResName;
    int32_t BaseSkill = 0;
    int32_t SetSkill = 0;
    float Fieldofview = 0;
    Vector3 CameraPosition{};
    Vector3 CameraRotation{};  // angles
    int32_t WarpID = 0;
    List<ItemIndex> GroupItems;
};

/// An item that belongs to an anger form.
struct REFLECTED WuhunItemShowData final : Object {
    int32_t AngryID = 0;
    int32_t NeedCount = 0;
    std::string AbName;
    std::string ResName;
    std::string ShowSkillDes;
    std::string desc;
    std::string ShowSkill;
};

/// The tip of an item that transforms its user.
struct REFLECTED AngerTransformItemTipsData final : Object {
    static constexpr int32_t kAttributes = 4;

    int32_t NpcId = 0;
    int32_t BattlePoint = 0;
    /// Up to the first unnamed one.
    List<MagicAttrib> DisplayAttribs;
};
