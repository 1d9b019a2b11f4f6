#include "tasks/TaskTarget.h"

#include <unordered_map>

#include "base/reflect/ByName.h"
#include "base/reflect/Registry.h"
#include "core/defines/ClientHooks.h"
#include "engine/scene/Component.h"

namespace {

using MakeObject = Ref<Object> (*)();

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

}  // namespace

Ref<TaskTarget> TaskTarget::Create(std::string_view className) {
    // The kinds are fixed for the life of the program, so each name is looked up and checked once; after that its
    // kind is made directly. A name of no kind is remembered as making nothing.
    thread_local std::unordered_map<std::string, MakeObject, NameHash, std::equal_to<>> kinds;
    if (const auto known = kinds.find(className); known != kinds.end()) {
        if (!known->second) return nullptr;
        const Ref<Object> made = known->second();
        return static_cast<TaskTarget*>(made.Get());
    }
    Ref<TaskTarget> target = CreateByName<TaskTarget>(className);
    const Reflect::ClassInfo* kind = target ? Reflect::FindClassLoosely(className) : nullptr;
    kinds.emplace(className, kind ? kind->Declaration().create : nullptr);
    return target;
}

void TaskTarget::StopTargetRoutine() {
    if (const Ref<RunningRoutine> running = std::exchange(mRoutine, nullptr)) running->Stop();
}

void TaskTarget::StartTargetRoutine(Routine routine) {
    StopTargetRoutine();
    mRoutine = Hooks().root()->StartRoutine(std::move(routine));
}
