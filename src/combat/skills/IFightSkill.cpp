/*
 * Turns script values into integers by fetching each as text and parsing it.
 */
#include "combat/skills/IFightSkill.h"

#include "base/Numbers.h"

int32_t IFightSkill::IntegerAt(const LuaTable& table, const LuaArgument& key) {
    return Parse<int32_t>(table.Get<std::string>(key));
}

List<int32_t> IFightSkill::IntegersOf(const Ref<LuaTable>& list) {
    List<int32_t> numbers;
    // Lua lists count from 1; a null list counts as length 0.
    for (int32_t place = 1, count = list ? list->Length() : 0; place <= count; ++place)
        numbers.Add(IntegerAt(*list, place));
    return numbers;
}
