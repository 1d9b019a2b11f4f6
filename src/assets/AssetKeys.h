#pragma once

#include <string>

#include "base/Dictionary.h"

/// Numbers each pair of bundle and asset name, from 1 in the order of first use. A number is never given up.
class AssetKeys {
public:
    int32_t KeyOf(std::string_view abName, std::string_view resName) {
        int32_t& key = mString2Int.GetOrAdd(abName).GetOrAdd(resName);
        if (key == 0) key = ++mKeyIndex;
        return key;
    }

private:
    Dictionary<std::string, Dictionary<std::string, int32_t>> mString2Int;
    int32_t mKeyIndex = 0;
};
