#pragma once

#include <array>

#include "core/values/MagicAttrib.h"
#include "data/TabFileEx.h"
#include "ui/UIHelper.h"

/// The attributes that tables list by name and three values in columns of their own ("Magic1Name",
/// "Magic1Value1"), read into `MagicAttrib`s.
namespace REFLECTED UIHelper {

/// A row's attributes count from 1. An empty name gives an attribute of type 0.
MagicAttrib MagicReadFromConfig(const TabFileEx& tf, int32_t row, int32_t index);
MagicAttrib MagicReadFromConfigOpt(const TabFileEx& tf, int32_t row, int32_t index);
/// With `optimization` it stops before the first of type 0.
List<MagicAttrib> MagicsReadFromConfig(const TabFileEx& tf, int32_t row, int32_t itemCount, bool optimization = false);
/// The columns of one of a row's attributes: its name and its three values.
struct MagicColumns {
    TabColumn name;
    std::array<TabColumn, 3> values;
};
/// The columns of attributes 1 to `itemCount`, found once for a table whose rows are read with them.
NOT_REFLECTED List<MagicColumns> FindMagicColumns(const TabFileEx& tf, int32_t itemCount);
/// These read with the columns found beforehand.
NOT_REFLECTED MagicAttrib MagicReadFromConfig(const TabRow& row, const MagicColumns& columns);
NOT_REFLECTED List<MagicAttrib> MagicsReadFromConfig(const TabRow& row, const List<MagicColumns>& columns,
                                                     bool optimization = false);
/// The sums over the rows that this thread has read since the last call with `IsClearList`.
List<MagicAttrib> MagicsReadFromConfigByAccumulation(const TabFileEx& tf, int32_t row, int32_t itemCount,
                                                     bool IsClearList);
std::string GetMagicNameKey(int32_t index);
std::string GetMagicValueKey(int32_t index, int32_t vIndex);
/// In `magicTwo`, a negative second value matches any.
List<MagicAttrib> SimpleMergeMagics(const List<MagicAttrib>& magicOne, const List<MagicAttrib>& magicTwo);

}  // namespace REFLECTED UIHelper
