#pragma once

#include <string>

#include "base/Marks.h"

/// Small task services for the scripts.
class REFLECTED TaskProxy {
public:
    /// The countdown of a timed message box: the seconds left, whole, follow the cancel text.
    NOT_REFLECTED static void CaptainCallCallBackStr(float time, std::string& content, std::string& strOk,
                                                     std::string& strCancel);
    static void PlayTaskAudio(int32_t nId);
    /// Stops the automatic task completely.
    static void StopAutoTask();
};
