#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Ref.h"

class FamilyMember;

/// The orders of the member lists of the family and group windows.
namespace TempSortClass {

class REFLECTED ClientSortBase : public Object {
public:
    enum class REFLECTED SortOrder : int8_t { Up = 1, Down = -1 };

    ClientSortBase();
    ~ClientSortBase() override = default;

    /// The locale that the string table's "STRINGSORT_KEY" names.
    std::string mSortCulture;

    virtual int32_t CompareString(const std::string& x, const std::string& y, SortOrder so) const;
    virtual int32_t CompareString(const std::string& x, const std::string& y) const {
        return CompareString(x, y, SortOrder::Up);
    }
    /// The sign of x - y, times the order.
    virtual int32_t CompareInt(int32_t x, int32_t y, SortOrder st) const;
};

class REFLECTED KTMemberSortBase : public ClientSortBase {
public:
    explicit KTMemberSortBase(SortOrder sortOrder = SortOrder::Up) : order(sortOrder) {}

    SortOrder order;

    virtual int32_t CompareLv(int32_t x, int32_t y, SortOrder o) const { return CompareInt(x, y, o); }
    /// A smaller number is a higher office, first under `Down`.
    virtual int32_t CompareFigure(int32_t x, int32_t y, SortOrder o) const { return -CompareInt(x, y, o); }
    virtual int32_t CompareLastLoginTime(int32_t x, int32_t y, SortOrder o) const { return CompareInt(x, y, o); }
    /// Online first, unless the order is `Up`.
    virtual int32_t CompareOnline(int32_t x, int32_t y, SortOrder o) const;
    virtual int32_t CompareContribution(int32_t x, int32_t y, SortOrder o) const { return CompareInt(x, y, o); }
    /// Negative when x comes first; 0 when either is missing.
    virtual int32_t Compare(const Ref<FamilyMember>&, const Ref<FamilyMember>&) const { return 0; }

    /// For a list sort, which is stable.
    bool Before(const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) const { return Compare(x, y) < 0; }
};

/// Position, online, weekly contribution, level.
class REFLECTED FamilyMemberSortByFigure final : public KTMemberSortBase {
public:
    using KTMemberSortBase::KTMemberSortBase;
    int32_t Compare(const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) const override;
};

/// Level, position, online, weekly contribution.
class REFLECTED FamilyMemberSortByLevel final : public KTMemberSortBase {
public:
    using KTMemberSortBase::KTMemberSortBase;
    int32_t Compare(const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) const override;
};

/// Online, last logout, position, weekly contribution, level.
class REFLECTED FamilyMemberSortByOnline final : public KTMemberSortBase {
public:
    using KTMemberSortBase::KTMemberSortBase;
    int32_t Compare(const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) const override;
};

/// Weekly contribution, position, online, last logout, level.
class REFLECTED FamilyMemberSortvitality final : public KTMemberSortBase {
public:
    using KTMemberSortBase::KTMemberSortBase;
    int32_t Compare(const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) const override;
};

/// Every pair is equal.
class REFLECTED FamilyMemberSortByOffer final : public KTMemberSortBase {};

/// Every pair is equal.
class REFLECTED FamilyMemberSortByNull final : public Object {
public:
    int32_t Compare(const Ref<FamilyMember>&, const Ref<FamilyMember>&) const { return 0; }
};

}  // namespace TempSortClass
