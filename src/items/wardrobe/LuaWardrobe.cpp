/*
 * Fetches the script object once for all scripted wardrobes; while it is still missing, each new
 * wardrobe tries again.
 */
#include "items/wardrobe/LuaWardrobe.h"

#include "base/Immortal.h"
#include "lua/LuaScriptMgr.h"

LuaWardrobe::LuaWardrobe(KE_WardrobeType wardrobeType) : WardrobeBase(wardrobeType) {
    if (!_wardrobeBehavior())
        _wardrobeBehavior() = LuaScriptMgr::GetLuaMemberInPath<IWardrobeBehavior>("WardrobeBehavior");
}

Ref<IWardrobeBehavior>& LuaWardrobe::_wardrobeBehavior() { return Immortal<Ref<IWardrobeBehavior>>(); }
