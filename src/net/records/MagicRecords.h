#pragma once

#include <array>
#include <string>

#include "base/Object.h"
#include "core/values/MagicAttrib.h"
#include "proto/ItemEnums.h"

class PacketDecoder;
class Wire;

struct REFLECTED BPT_RANGE {
    int32_t nMin = 0;
    int32_t nMax = 0;
};

/// An attribute as a table gives it: a range for each of its values.
struct REFLECTED BPT_ATTR {
    MAGIC_ATTRIB nAttrib = MAGIC_ATTRIB::magic_invalid;
    std::array<BPT_RANGE, 3> aryRange;
    int32_t growID = 0;
};

/// One level of a random attribute.
struct REFLECTED BASICPROP_MAGICATTRIB final : Object {
    std::string szDisplayName;
    int32_t nLevel = 0;
    bool bDarkness = false;
    int32_t nSeries = 0;
    std::string szWeaponSeries;
    int32_t nValue = 0;
    BPT_ATTR sMA;
};

/// One attribute slot of an item.
struct REFLECTED MASet {
    MagicAttrib sMagicAttrib;
    bool bActive = false;
    bool bVisible = false;
};

struct REFLECTED RandomMaSet : MASet {
    int32_t nLvl = 0;
};

/// An attribute that counts from the enhancement level `nTimes` on.
struct REFLECTED EnhanceMaSet : MASet {
    int32_t nTimes = 0;
};

/// An attribute's text name with a number, as the pet tables keep them.
struct REFLECTED MagicDefine {
    std::string strMagic;
    float nNum = 0;
};

/// A skill that an item carries.
struct REFLECTED KEXTRA_SKILL {
    uint32_t nSkillID = 0;
    uint8_t nSkillLevel = 0;

    NOT_REFLECTED void Decode(PacketDecoder& pd);
    NOT_REFLECTED void Fields(Wire& wire);
};

struct REFLECTED KITEM_TIMEOUT {
    KE_ITEM_TIMEOUTTYPE emType{};
    uint32_t dwTimeout = 0;  // the server's Unix time

    /// Whatever the type.
    bool isOutTime() const;
};
