#pragma once

#include <string>

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Object.h"
#include "core/values/ItemIndex.h"
#include "data/TableHandler.h"

/// The sections of the main story, each a list of tasks whose completion gives an item award by faction.
class REFLECTED TaskSectionSetting final {
public:
    /// The task value that marks the model pop-ups already shown, one bit each.
    static constexpr int32_t FLY_EFFECT_GROUPID = 2024;
    static constexpr int32_t FLY_EFFECT_TASKID = 22;

    struct REFLECTED ItemReward {
        ItemIndex index;
        uint16_t num = 0;
    };

    /// One task of a section, with what the section window shows of it.
    struct REFLECTED TaskDesc final : Object {
        int32_t taskId = 0;
        std::string name;
        std::string Desc;
        std::string AwardDesc;
        std::string NameIcon;
        /// An id of the system opening table.
        int32_t openSysId = 0;
        std::string sysicon;
        std::string resName;
        std::string abName;
        std::string TextureName;
        std::string model;
        uint8_t btntype = 0;
        /// By faction, 1 to 5.
        Dictionary<int32_t, List<ItemReward>> faction2items;
        std::string itemname;
        std::string itemicon;
    };

    struct REFLECTED Section final : Object {
        int32_t id = 0;
        List<Ref<TaskDesc>> minfo;
    };

    static constexpr int32_t kFactions = 5;

    /// By section id, in the order the ids first appear in the table.
    static Dictionary<int32_t, Ref<Section>> dics;

    /// For "sectionprogress".
    NOT_REFLECTED static void LoadEx(std::string_view config, ByteView data);
    static Ref<Section> Get(int32_t id) { return dics.GetOr(id); }
    /// Each section in order; an empty `func` does nothing.
    static void Foreach(const Callback<Ref<Section>>& func);
};
