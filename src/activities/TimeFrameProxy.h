#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"

class LuaTable;

/// One milestone of the server's life: day N after the server start, at HH:MM.
struct REFLECTED TIMEFRAME {
    int32_t nId = 0;
    std::string szName;
    /// Counted from the server start, which is day 1; 0 is open from the start, and a negative day never opens.
    int32_t nTimeFrame = 0;
    /// HHMM.
    int32_t nTimeFrameTime = 0;
    /// Empty for a frame that is only shown.
    std::string szClassName;
    int32_t nPriority = 0;
    /// 1 or more lists it in the time-frame window.
    int32_t nShow = 0;
    std::string szDesc;
    std::string TexName;
};

/// Whether a class of time frames has opened.
struct REFLECTED TIMEFRAME_CLASS {
    /// 0 not yet (or not decided), 1 open, -1 never.
    int32_t nOpenState = 0;
    int32_t nTimeFame = 0;
    int32_t nTimeFrameTime = 0;
};

/// One row of the time-frame window.
struct REFLECTED ActTimeFrameDisplayData {
    int32_t Id = 0;
    std::string Name;
    std::string Descrip;
    /// When it opens, in Unix seconds.
    int32_t TimeFrame = 0;
    std::string TexName;
};

/// The server's time frames, as the scripts hand them over, and which of their classes have opened. Every answer is
/// worked out from the server's clock when it is asked.
class REFLECTED TimeFrameProxy {
public:
    /// One batch of the server's list: `nNum` 1 begins a new list, and -1 ends it with the server's start time.
    static void OnReceive(const Ref<LuaTable>& tbConfig, int32_t nNum, int32_t nServerStartSec);
    /// Rebuilds the classes from the frames.
    static void Create();

    /// 1 when open, 0 when not yet (or before the list has come), and -1 for a class that is not listed or never opens.
    static int32_t GetState(std::string_view szClass);
    /// When the class opens, in Unix seconds; the start time for a class that is not listed or opens with the server.
    static int32_t GetTime(std::string_view szClass);
    static int32_t GetStartServerTime() { return mStarServerTime; }
    static void SetStartServerTime(int32_t nStarServerTime) { mStarServerTime = nStarServerTime; }
    /// The highest level that the opened "OpenLevel" classes allow; 150 while none is open.
    static int32_t GetMaxLevelLimit();
    static List<ActTimeFrameDisplayData> GetAllDisplayTimeFrame();

private:
    static inline int32_t mStarServerTime = 0;
    static inline std::optional<Dictionary<int32_t, TIMEFRAME>> mDicTimeFrame;
    static inline std::optional<Dictionary<std::string, TIMEFRAME_CLASS>> mDicTimeFrameClass;
};
