/*
 * Compares two family members for the sorted member lists. Each `Compare` hands `FirstOf` a chain
 * of steps, and the first step that finds a difference decides. The steps build on the helpers of
 * the base classes, which reduce a difference to -1, 0 or 1 and turn it by the sort order, so
 * reversing the order reverses the whole chain.
 */
#include "social/family/FamilyMemberSort.h"

#include <locale>

#include "data/StringsMgr.h"
#include "social/family/Family.h"

namespace TempSortClass {
namespace {

int32_t Sign(int64_t value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// Relies on `Up` being 1 and `Down` being -1, so that multiplying reverses the result.
int32_t Times(int32_t result, ClientSortBase::SortOrder order) { return result * static_cast<int32_t>(order); }

/// The named locale's collation, or the order of the code points where the system lacks that locale.
int32_t Collate(const std::string& culture, const std::string& x, const std::string& y) {
    if (!culture.empty()) {
        try {
            // Throws `std::runtime_error` for a name the system does not know, which leads to the
            // plain comparison below.
            const std::locale locale(culture);
            const auto& collate = std::use_facet<std::collate<char>>(locale);
            return collate.compare(x.data(), x.data() + x.size(), y.data(), y.data() + y.size());
        } catch (const std::runtime_error&) {
        }
    }
    // `std::string` compares its bytes as unsigned values, which for UTF-8 text gives code point
    // order.
    return Sign(x.compare(y));
}

/// The first comparison of a chain that tells the two apart.
template <class... Steps>
int32_t FirstOf(const Steps&... steps) {
    // The steps are passed as callables so that those after the deciding one are not run. All
    // equal gives 0.
    int32_t result = 0;
    ((result = result != 0 ? result : steps()), ...);
    return result;
}

int32_t Position(const FamilyMember& member) { return static_cast<int32_t>(member.Position); }

}  // namespace

// Without the string the culture is empty, and `Collate` skips the locale.
ClientSortBase::ClientSortBase() : mSortCulture(StringsMgr::GetString("STRINGSORT_KEY").value_or("")) {}

int32_t ClientSortBase::CompareString(const std::string& x, const std::string& y, SortOrder so) const {
    return Times(Sign(Collate(mSortCulture, x, y)), so);
}

int32_t ClientSortBase::CompareInt(int32_t x, int32_t y, SortOrder st) const {
    // Subtracting in 64 bits keeps the sign right for far-apart values, such as -2147483648 and 1,
    // where 32 bits would overflow.
    return Times(Sign(int64_t{x} - int64_t{y}), st);
}

// Any number above 0 counts as online, so 1 and 2 are equal here.
int32_t KTMemberSortBase::CompareOnline(int32_t x, int32_t y, SortOrder o) const {
    const bool xOnline = x > 0;
    if (xOnline == (y > 0)) return 0;
    // Under `Up` the offline one comes first; under any other order the online one does.
    const bool onlineFirst = o != SortOrder::Up;
    // With x online and y offline, `Down` gives -1 and x comes first, while `Up` gives 1.
    return xOnline == onlineFirst ? -1 : 1;
}

// Under `Down`, positions 1 and 5 give -1, so the member with position 1 comes first.
int32_t FamilyMemberSortByFigure::Compare(const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) const {
    if (!x || !y) return 0;
    return FirstOf([&] { return CompareFigure(Position(*x), Position(*y), order); },
                   [&] { return CompareOnline(x->Online, y->Online, order); },
                   [&] { return CompareContribution(x->WeeklyContribution, y->WeeklyContribution, order); },
                   [&] { return CompareLv(x->Level, y->Level, order); });
}

int32_t FamilyMemberSortByLevel::Compare(const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) const {
    if (!x || !y) return 0;
    return FirstOf([&] { return CompareLv(x->Level, y->Level, order); },
                   [&] { return CompareFigure(Position(*x), Position(*y), order); },
                   [&] { return CompareOnline(x->Online, y->Online, order); },
                   [&] { return CompareContribution(x->WeeklyContribution, y->WeeklyContribution, order); });
}

// Under `Down` the later logout comes first: 200 against 100 gives -1.
int32_t FamilyMemberSortByOnline::Compare(const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) const {
    if (!x || !y) return 0;
    return FirstOf([&] { return CompareOnline(x->Online, y->Online, order); },
                   [&] { return CompareLastLoginTime(x->LastLogoutTime, y->LastLogoutTime, order); },
                   [&] { return CompareFigure(Position(*x), Position(*y), order); },
                   [&] { return CompareContribution(x->WeeklyContribution, y->WeeklyContribution, order); },
                   [&] { return CompareLv(x->Level, y->Level, order); });
}

// Under `Down`, a contribution of 300 precedes one of 200; the other steps matter only when the
// contributions are equal.
int32_t FamilyMemberSortvitality::Compare(const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) const {
    if (!x || !y) return 0;
    return FirstOf([&] { return CompareContribution(x->WeeklyContribution, y->WeeklyContribution, order); },
                   [&] { return CompareFigure(Position(*x), Position(*y), order); },
                   [&] { return CompareOnline(x->Online, y->Online, order); },
                   [&] { return CompareLastLoginTime(x->LastLogoutTime, y->LastLogoutTime, order); },
                   [&] { return CompareLv(x->Level, y->Level, order); });
}

}  // namespace TempSortClass
