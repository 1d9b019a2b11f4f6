#pragma once

#include <string>

#include "base/List.h"
#include "ui/UIData.h"

/// A narration of a cut scene, of the first form: only its content is gathered.
struct REFLECTED Narratir {
    /// The path of the narration's atlas.
    std::string narratirContent;
    float narratirSpeed = 0;
    bool nshow = false;
};

/// A narration of the second form, the one that the narrator window shows.
struct REFLECTED NarratirTwo {
    std::string narratirContentTwo;
    float narratirSpeedTwo = 0;
    bool nshowTwo = false;
};

/// What the narrator window opens with. One narrator window at a time: a request while one is asked for is ignored.
class REFLECTED UINarratorData final : public UIData {
public:
    static constexpr const char* kWindow = "UICutSceneNarrator";

    /// Set by an open request, and cleared only by `Close`.
    static inline bool IsOpen = false;

    std::string mNarratirContent;
    float mNarratirSpeed = 0;
    bool mShow = false;
    /// The contents of every entry of the first form.
    List<std::string> dataList;

    /// Opens the window with the first entry.
    static void Open(const List<NarratirTwo>& narrations);
    /// Gathers every entry's content; the window shows none of it.
    static void Open(const List<Narratir>& narrations);
    /// Fades the window out and closes it.
    static void Close();
};
