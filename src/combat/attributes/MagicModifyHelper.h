#pragma once

#include <functional>

#include "base/Ref.h"
#include "core/values/MagicAttrib.h"

class Npc;

/// Turns a magic attribute into a change of an entity. Taking it off again applies the negated values, so a removal
/// must carry the values of the application that it undoes.
class MagicModifyHelper {
public:
    /// One application or removal, as a handler sees it.
    struct Change {
        Npc& npc;
        MAGIC_ATTRIB type;
        int32_t nValue1, nValue2, nValue3;  // negated for a removal
        int32_t skillId;                    // 0 unless a skill's state is the cause
        bool mIsEndProcess;

        /// What goes into the bases of the "all" percentages: nothing that comes from a skill's state.
        int32_t Base() const { return skillId == 0 ? nValue1 : 0; }
    };
    using Handler = std::function<void(const Change&)>;

    /// Does nothing for an absent entity, or a type without a handler.
    static void ModifyAttrib(const Ref<Npc>& launchNpc, const Ref<Npc>& npc, int32_t skillId,
                             const MagicAttrib& rcMagic, bool isEndProcess);

    /// These throw `ArgumentError` for an invalid type, and `AddHandler` also for one that has a handler.
    static void AddHandler(MAGIC_ATTRIB type, Handler handler);
    static void RemoveHandler(MAGIC_ATTRIB type);
    static bool IsValidType(MAGIC_ATTRIB type) {
        return type > MAGIC_ATTRIB::magic_invalid && type < MAGIC_ATTRIB::magic_end;
    }

private:
    static Handler& SlotOf(MAGIC_ATTRIB type);
    static void AddSheetHandlers();
    static void AddDamageHandlers();
    static void AddAttribState();
    static void AddPlayerHandlers();
    static void AddSkillHandlers();
};
