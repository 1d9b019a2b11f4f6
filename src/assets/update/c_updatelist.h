#pragma once

#include <functional>
#include <string>

#include "base/Delegate.h"
#include "base/List.h"

namespace ZebPack {

class Table;

/// A row of the update list, which is a typed table of bundles; and the one list of such rows.
class c_updatelist final : public Object {
public:
    using Row = Ref<c_updatelist>;
    /// True when the first row goes before the second.
    using Comparison = std::function<bool(const Row&, const Row&)>;

    [[clang::no_destroy]] static inline List<Row> gInfoList;
    /// For a sub-package service to fill.
    [[clang::no_destroy]] static inline Delegate<bool(std::string_view)> HasSubPackageCallBack;
    [[clang::no_destroy]] static inline Delegate<bool(std::string_view, std::string&)> SubpackagePathAndVerifyCallBack;

    /// Replaces the list by the table's rows.
    static void Serialize(const Table& table);
    /// The list as table text.
    static std::string Deserialize() { return DeserializeSort(nullptr); }
    /// Sorts the list itself first.
    static std::string DeserializeSort(const Comparison& comparison);

    /// These go by the first row of that name.
    static int32_t IndexOf(std::string_view abname);
    static bool Contains(std::string_view abname) { return IndexOf(abname) >= 0; }
    /// Empty, after an error in the log, when there is none.
    static Row GetThis(std::string_view abname);
    static bool TryGetThis(Row& row, std::string_view abname);
    static bool RemoveThis(std::string_view abname);
    static void Clear() { gInfoList.Clear(); }

    static bool HasSubPackage(std::string_view abName) { return HasSubPackageCallBack(abName); }
    static bool GetSubpackagePathAndVerify(std::string_view abName, std::string& path);

    std::string ToString() const;

    std::string abname;
    std::string varname;
    std::string md5;
    int32_t size = 0;
    std::string group;
    std::string version;
};

}  // namespace ZebPack
