#pragma once

#include <string>

#include "base/List.h"
#include "base/Marks.h"
#include "base/Text.h"

class REFLECTED Global {
public:
    /// Handed to the host when it starts.
    static inline bool useAppStore = true;

    static std::string GetNpcIconPath(std::string_view strNam) { return "npcicon/" + Text::ToLower(strNam); }

    /// Sorts in place, rising when `toMax` is set.
    static List<int32_t>& PopSort(List<int32_t>& listI, bool toMax) { return Sorted(listI, toMax); }
    static List<float>& PopSort(List<float>& listI, bool toMax) { return Sorted(listI, toMax); }

private:
    template <class T>
    static List<T>& Sorted(List<T>& list, bool rising) {
        list.Sort([rising](T left, T right) { return rising ? left < right : right < left; });
        return list;
    }
};
