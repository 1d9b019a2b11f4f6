#pragma once

#include <string>
#include <string_view>

#include "base/List.h"
#include "base/Marks.h"

class LuaEnv;

/// One award of a task's stage.
struct REFLECTED TaskAward {
    /// "item", "exp", "money" or the name of another resource; empty when the text gave no text.
    std::string type;
    /// The four numbers of an item's index, or else the amount first.
    List<int32_t> values;
    /// Three texts "return NAME()", one for each script function that must agree to the award.
    List<std::string> conditions;
    int32_t itemCnt = 0;

    /// The awards of an award text: a script expression that yields a list of award tables. It runs in an
    /// environment of its own, without the libraries that reach files, programs, the debugger or other chunks. A
    /// text that yields no list of tables is logged and gives none; so is an entry that is no table.
    static List<TaskAward> Parse(std::string_view text, LuaEnv& env);
    /// The same, always by the interpreter; `Parse` reads a text of plain literals without it.
    static List<TaskAward> Evaluate(std::string_view text, LuaEnv& env);

    /// Whether one of `conditions` agrees. The function is found by its global path ("Task.CanGet", or "Task:CanGet"
    /// for a method of the table) and called, and agrees when it answers neither nil nor false. A condition without a
    /// name always agrees; a missing function, one that fails and a text of any other form do not.
    static bool CheckCondition(std::string_view condition);
};
