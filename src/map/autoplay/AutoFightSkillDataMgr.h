#pragma once

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Marks.h"
#include "data/TableHandler.h"

/// Which skill slots a faction's automatic battle uses until the player chooses.
struct REFLECTED AutoFightSkillData final : Object {
    /// "1" for each slot that is used, joined by '_'.
    std::string szSkillid;
};

/// The table of those choices, by faction.
class REFLECTED AutoFightSkillDataMgr {
public:
    static void OnLoadConfig(std::string_view config, ByteView bytes);
    static Ref<AutoFightSkillData> Get(int32_t id) { return _mDict().GetOr(id); }
    static int32_t AutoFigntSkillDataLen() { return _mDict().Count(); }

private:
    static Dictionary<int32_t, Ref<AutoFightSkillData>>& _mDict() {
        struct Tag;
        return Immortal<Dictionary<int32_t, Ref<AutoFightSkillData>>, Tag>();
    }
};
