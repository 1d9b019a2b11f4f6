/*
 * Turns award texts into `TaskAward` records, and later asks the scripts whether an award's
 * conditions agree. A text goes first to the literal reader, and only one that it cannot read goes
 * to the interpreter, where the evaluator reduces every entry to one shape that `AwardOf` copies
 * out. The evaluator is kept between calls for the interpreter that last used it, and an
 * instruction limit is set around its call alone. `CheckCondition` takes apart the texts that
 * `AwardOf` puts together, and looks the function up through `LuaScriptMgr`, not in the
 * interpreter that read the award.
 */
#include "tasks/TaskAward.h"

#include <lauxlib.h>
#include <lua.h>

#include "base/Log.h"
#include "base/Numbers.h"
#include "lua/LuaEnv.h"
#include "lua/LuaScriptMgr.h"
#include "tasks/AwardLiterals.h"

namespace {

/// Gives a function that evaluates one award text in an environment of its own, and hands back each award in one
/// shape: `type` (a text or nil), `conditions` (three names, empty where none is given), `count` and `values`
/// (numbers). The text is loaded as text only, and never joins the scripts' own chunks.
constexpr std::string_view kEvaluator = R"(
local hidden = { os = true, io = true, load = true, loadfile = true, dofile = true, require = true, debug = true,
                 package = true, _G = true, rawset = true, setmetatable = true, collectgarbage = true }
local globals = _G
local env = setmetatable({}, {
    __index = function(_, name) if not hidden[name] then return globals[name] end end,
    __newindex = function() error("an award cannot set globals", 2) end,
    __metatable = false,
})
local function name(value) if value == nil then return "" end return tostring(value) end
return function(text)
    local chunk, problem = load("return " .. text, "=award", "t", env)
    if not chunk then error(problem, 0) end
    local list = chunk()
    if type(list) ~= "table" then error("it gives no list", 0) end
    local awards = {}
    for i = 1, #list do
        local award = list[i]
        if type(award) ~= "table" then error("its entry " .. i .. " is no table", 0) end
        local values = {}
        if type(award.varValue) == "table" then
            for k = 1, #award.varValue do values[k] = tonumber(award.varValue[k]) or 0 end
        else
            values[1] = tonumber(award.varValue) or 0
        end
        awards[i] = {
            type = type(award.szType) == "string" and award.szType or nil,
            conditions = { name(award.szCondition1), name(award.szCondition2), name(award.szCondition3) },
            count = tonumber(award.szAddParam1) or 0,
            values = values,
        }
    end
    return awards
end
)";

/// An award is a few tables: a text that runs on for longer is stopped.
constexpr int32_t kMostInstructions = 1'000'000;

// `luaL_error` does not return: it unwinds the running chunk to the nearest protected call.
void StopLongRun(lua_State* state, lua_Debug*) { luaL_error(state, "The award runs too long"); }

/// Stops whatever runs in the interpreter after `instructions`, until it is called again with 0.
void LimitRun(LuaEnv& env, int32_t instructions) {
    env.Protected([instructions](lua_State* state) {
        // With a count mask, Lua calls the hook each time that many instructions have run; a null
        // hook with an empty mask takes it off.
        lua_sethook(state, instructions > 0 ? StopLongRun : nullptr, instructions > 0 ? LUA_MASKCOUNT : 0,
                    instructions);
    });
}

// `AwardOf` wraps each name in this pair and `CheckCondition` strips the same pair, so the two
// must change together. `Task.CanGet` becomes `return Task.CanGet()`, and an empty name becomes
// `return ()`.
constexpr std::string_view kConditionStart = "return ";
constexpr std::string_view kConditionEnd = "()";

// The function belongs to the interpreter in `env`, so the two are replaced together.
struct Evaluator {
    WeakRef<LuaEnv> env;
    Ref<LuaFunction> function;
};

// The reference is to the static cache, so a later call with another interpreter changes what it
// refers to.
const Ref<LuaFunction>& EvaluatorIn(LuaEnv& env) {
    [[clang::no_destroy]] static Evaluator cached;
    if (cached.env.Get() != &env || !cached.function) {
        const List<Any> results = env.DoString(kEvaluator, "award evaluator");
        const Ref<LuaReference>* function = results.IsEmpty() ? nullptr : results.First().Find<Ref<LuaReference>>();
        if (!function) throw StateError("The award evaluator gave no function");
        // Stored only once a function was found, so a failure leaves the earlier pair whole.
        cached.env = &env;
        cached.function = function->Cast<LuaFunction>();
    }
    return cached.function;
}

// Relies on the evaluator's shape, in which both lists are present. For `{ szType = "money",
// varValue = 500 }` the values are 500 alone, the count is 0 and all three conditions are `return
// ()`.
TaskAward AwardOf(const LuaTable& table) {
    TaskAward award;
    award.type = table.Get<std::string>("type");
    const Ref<LuaTable> conditions = table.Get<LuaTable>("conditions");
    for (int32_t index = 1; index <= conditions->Length(); ++index)
        award.conditions.Add(std::string(kConditionStart) + conditions->Get<std::string>(index) +
                             std::string(kConditionEnd));
    award.itemCnt = ToInt(table.Get<double>("count"));
    const Ref<LuaTable> values = table.Get<LuaTable>("values");
    for (int32_t index = 1; index <= values->Length(); ++index) award.values.Add(ToInt(values->Get<double>(index)));
    return award;
}

// The cast matters: `std::isalnum` is undefined for the negative values that a plain `char` may
// hold.
bool IsNamePart(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_' || letter == '.';
}

}  // namespace

List<TaskAward> TaskAward::Parse(std::string_view text, LuaEnv& env) {
    // An empty list is an answer too; only a missing one leads to the interpreter.
    if (std::optional<List<TaskAward>> literal = ReadAwardLiterals(text)) return std::move(*literal);
    return Evaluate(text, env);
}

List<TaskAward> TaskAward::Evaluate(std::string_view text, LuaEnv& env) {
    List<TaskAward> awards;
    try {
        // Fetched before the limit is set, so building the evaluator does not count towards it.
        const Ref<LuaFunction>& evaluator = EvaluatorIn(env);
        LimitRun(env, kMostInstructions);
        const Ref<LuaTable> list = evaluator->Call<LuaTable>(text);
        LimitRun(env, 0);
        for (int32_t index = 1; index <= list->Length(); ++index) awards.Add(AwardOf(*list->Get<LuaTable>(index)));
        return awards;
    } catch (const Error& error) {
        // An error skips the reset above, and a hook left in place would stop unrelated scripts
        // later.
        LimitRun(env, 0);
        Log::Error("The award {0} is left out: {1}", text, error.what());
        // All or nothing: awards already added before the error are dropped as well.
        return {};
    }
}

bool TaskAward::CheckCondition(std::string_view condition) {
    if (!condition.starts_with(kConditionStart) || !condition.ends_with(kConditionEnd) ||
        condition.size() < kConditionStart.size() + kConditionEnd.size()) {
        Log::Error("The award condition {0} is not a call", condition);
        return false;
    }
    // `return Task:CanGet()` leaves `Task:CanGet`, which splits into path `Task` and method
    // `CanGet`. Without a colon, `substr(0, npos)` takes the whole name as the path.
    const std::string_view name =
        condition.substr(kConditionStart.size(), condition.size() - kConditionStart.size() - kConditionEnd.size());
    if (name.empty()) return true;
    const size_t colon = name.find(':');
    const std::string_view path = name.substr(0, colon);
    const std::string_view method = colon == name.npos ? std::string_view() : name.substr(colon + 1);
    // Dots may join the parts of a path but not stand in a method, and a second colon fails as no
    // part of a name: `A.B:C` passes, `A:B.C` and `A:B:C` do not.
    if (path.empty() || !std::ranges::all_of(path, IsNamePart) ||
        (colon != name.npos &&
         (method.empty() || !std::ranges::all_of(method, IsNamePart) || method.find('.') != method.npos))) {
        Log::Error("The award condition {0} names no function", condition);
        return false;
    }
    try {
        if (colon == name.npos) {
            const Ref<LuaFunction> function = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>(path);
            return function && function->Call<bool>();
        }
        const Ref<LuaTable> table = LuaScriptMgr::GetLuaMemberInPath<LuaTable>(path);
        return table && table->CallMethod<bool>(method);
    } catch (const Error& error) {
        Log::Error("The award condition {0} failed: {1}", condition, error.what());
        return false;
    }
}
