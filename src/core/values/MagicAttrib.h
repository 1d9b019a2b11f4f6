#pragma once

#include <array>

#include "base/Marks.h"
#include "core/values/MagicAttribIds.h"

/// The unit of change to an entity. What the three values mean depends on the type.
struct REFLECTED MagicAttrib {
    MAGIC_ATTRIB attribType = MAGIC_ATTRIB::magic_invalid;
    std::array<int32_t, 3> value{};

    MagicAttrib() = default;
    MagicAttrib(MAGIC_ATTRIB type, int32_t nValue1, int32_t nValue2, int32_t nValue3)
        : attribType(type), value{nValue1, nValue2, nValue3} {}

    void ResetAll() { *this = {}; }

    /// The first value is left out: attributes that differ only in it are merged by adding it up.
    bool operator==(const MagicAttrib& other) const {
        return attribType == other.attribType && value[1] == other.value[1] && value[2] == other.value[2];
    }
};
