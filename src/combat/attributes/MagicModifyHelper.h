#pragma once

#include "base/Log.h"
#include "base/Ref.h"

class Npc;
struct MagicAttrib;

/// Turns magic attributes into changes of an entity's sheet.
class MagicModifyHelper {
public:
    static void ModifyAttrib(const Ref<Npc>&, const Ref<Npc>&, int32_t, const MagicAttrib&, bool) {
        Unbuilt("MagicModifyHelper::ModifyAttrib");
    }
};
