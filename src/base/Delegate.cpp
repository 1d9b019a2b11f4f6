/*
 * Edits a delegate's listeners on a copy and gives it to `Assign`, which keeps one inline and puts
 * several in a new list, so a list that a running call holds stays as it was.
 */
#include "base/Delegate.h"

void DelegateBase::RemapTargets(const std::function<Ref<Object>(const Ref<Object>&)>& map) {
    std::vector<Call> calls(Calls().begin(), Calls().end());
    for (Call& call : calls)
        if (call.target) call.target = map(call.target);
    Assign(std::move(calls));
}

void DelegateBase::Append(const DelegateBase& other) {
    if (!*this) {
        *this = other;
        return;
    }
    std::vector<Call> calls(Calls().begin(), Calls().end());
    calls.insert(calls.end(), other.Calls().begin(), other.Calls().end());
    Assign(std::move(calls));
}

void DelegateBase::RemoveLast(const DelegateBase& other) {
    const std::span<const Call> calls = Calls();
    // Taking A, B from A, B, A, B removes the second pair. An empty `other` gives an empty range,
    // so nothing is removed.
    const auto found = std::ranges::find_end(calls, other.Calls());
    if (found.empty()) return;
    std::vector<Call> kept(calls.begin(), found.begin());
    kept.insert(kept.end(), found.end(), calls.end());
    Assign(std::move(kept));
}

void DelegateBase::Assign(std::vector<Call> calls) {
    mIsList = calls.size() > 1;
    if (!mIsList) {
        mCall = calls.empty() ? Call() : calls.front();
        return;
    }
    const Ref<CallList> list = New<CallList>();
    list->calls = std::move(calls);
    // `Calls` reads the list, so this `invoke` serves only to make the delegate test as non-empty.
    mCall = {list, list->calls.front().invoke};
}
