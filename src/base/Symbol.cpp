/*
 * Interns run-time text in one locked, process-wide table, so that equal texts share storage and
 * Symbol can compare pointers first.
 */
#include "base/Symbol.h"

#include <deque>
#include <mutex>
#include <unordered_set>

#include "base/Immortal.h"

namespace {

class InternTable {
public:
    std::string_view Intern(std::string_view text) {
        const std::lock_guard lock(mMutex);
        const auto found = mViews.find(text);
        return found != mViews.end() ? *found : *mViews.insert(mTexts.emplace_back(text)).first;
    }

private:
    std::mutex mMutex;
    // A deque leaves existing strings in place as it grows, which keeps the views valid.
    std::deque<std::string> mTexts;
    std::unordered_set<std::string_view> mViews;
};

}  // namespace

Symbol::Symbol(std::string_view text) : mText(Immortal<InternTable>().Intern(text)), mHash(HashText(text)) {}
