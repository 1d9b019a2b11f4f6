/*
 * Dispatches an attribute to the handler kept at its type's number in one shared vector.
 * ModifyAttrib gives the values their sign and calls the handler; AddHandler and RemoveHandler
 * change the same slots. SlotOf fills the vector on the first access, so no separate start-up call
 * is needed.
 */
#include "combat/attributes/MagicModifyHelper.h"

#include "base/Immortal.h"
#include "world/npc/Npc.h"

void MagicModifyHelper::ModifyAttrib(const Ref<Npc>& /*launchNpc*/, const Ref<Npc>& npc, int32_t skillId,
                                     const MagicAttrib& rcMagic, bool isEndProcess) {
    // Tested here because SlotOf throws for an invalid type.
    if (!npc || !IsValidType(rcMagic.attribType)) return;
    const Handler& handler = SlotOf(rcMagic.attribType);
    const int32_t sign = isEndProcess ? -1 : 1;
    const auto [first, second, third] = rcMagic.value;
    if (handler) handler({*npc, rcMagic.attribType, sign * first, sign * second, sign * third, skillId, isEndProcess});
}

void MagicModifyHelper::AddHandler(MAGIC_ATTRIB type, Handler handler) {
    Handler& slot = SlotOf(type);
    if (slot) throw ArgumentError("Duplicated type handler registering.");
    slot = std::move(handler);
}

void MagicModifyHelper::RemoveHandler(MAGIC_ATTRIB type) { SlotOf(type) = nullptr; }

MagicModifyHelper::Handler& MagicModifyHelper::SlotOf(MAGIC_ATTRIB type) {
    if (!IsValidType(type)) throw ArgumentError("Invalid type id.");
    auto& _handlers = Immortal<std::vector<Handler>>();
    if (_handlers.empty()) {
        // Must come before the calls below: they register through AddHandler, which enters SlotOf
        // again, and only a vector that is no longer empty stops it from filling itself without
        // end. The full size also keeps slot references valid.
        _handlers.resize(Underlying(MAGIC_ATTRIB::magic_end));
        AddAttribState();
        AddSheetHandlers();
        AddDamageHandlers();
        AddPlayerHandlers();
        AddSkillHandlers();
    }
    return _handlers[Underlying(type)];
}
