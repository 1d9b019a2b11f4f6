#pragma once

#include <optional>
#include <string_view>

#include "base/List.h"
#include "tasks/TaskAward.h"

/// The awards of a text that is only a list of tables of numbers and texts, read as the interpreter reads it; none
/// for any other text.
std::optional<List<TaskAward>> ReadAwardLiterals(std::string_view text);
/// The same, written over the awards that `awards` held, whose storage is reused; false for any other text, with
/// `awards` left holding what was read so far.
bool ReadAwardLiterals(std::string_view text, List<TaskAward>& awards);
