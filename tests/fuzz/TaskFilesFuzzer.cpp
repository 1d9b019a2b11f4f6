// The first byte picks what the rest is: a task file, a sub-task file, whose targets are made, or an award text.

#include "base/Numbers.h"
#include "fuzz/Fuzzer.h"
#include "lua/LuaEnv.h"
#include "tasks/TaskAward.h"
#include "tasks/TaskManager.h"

namespace {

enum class Kind : uint8_t { Task, SubTask, Award, Count };

LuaEnv& AwardEnv() {
    [[clang::no_destroy]] static const Ref<LuaEnv> env = New<LuaEnv>();
    return *env;
}

void Feed(ByteView input) {
    if (input.empty()) return;
    const std::string_view text = AsText(input.subspan(1));
    TaskManager& tasks = TaskManager::Instance();
    switch (static_cast<Kind>(input.front() % Underlying(Kind::Count))) {
        case Kind::Task: tasks.ParseTaskData(1, text); break;
        case Kind::SubTask: tasks.ParseSubTaskData(1, text); break;
        default: TaskAward::Parse(text, AwardEnv()); break;
    }
}

const Fuzzer kFuzzer("TaskFiles", Feed);

}  // namespace
