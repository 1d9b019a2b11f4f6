#pragma once

#include <optional>
#include <string_view>

#include "base/Bytes.h"
#include "base/List.h"
#include "net/records/MagicRecords.h"

/// The names by which tables and scripts know magic attributes, and the tables of random and recommended ones.
class REFLECTED MagicDesc {
public:
    /// Nothing for an id that has no name.
    static std::optional<std::string> GetStringFromId(MAGIC_ATTRIB id);
    /// `magic_invalid` for an unknown name.
    static MAGIC_ATTRIB GetIdFormString(std::string_view name);

    static void MagicAttLoader(std::string_view configName, ByteView bytes);
    static void MagicAttLoader_RideEquip(std::string_view configName, ByteView bytes);
    /// The level is the row's place, from 1, among those of its attribute. Empty when there is none.
    static Ref<BASICPROP_MAGICATTRIB> GetMagicDes(MAGIC_ATTRIB magic, int32_t lvl);
    static Ref<BASICPROP_MAGICATTRIB> GetMagicDes_RideEquip(MAGIC_ATTRIB magic, int32_t lvl);

    /// The scripts choose and load these two tables.
    static void AttribTypeLoader(ByteView data);
    static void AttribLevelLoader(ByteView data);
    /// Sorts by recommendation, and then by attribute.
    static int32_t MakeValue(int32_t reconmendId, int32_t magic) { return magic | reconmendId << 16; }
    /// The type's first attributes, each at its best for the level. One without a row there still counts to the limit.
    static List<RandomMaSet> GetRecommendMagicAttribs(int32_t nRATypeID, int32_t nRALevelID, int32_t nRANumLimit);
};
