#pragma once

#include <string>

#include "base/List.h"
#include "base/Marks.h"

enum class REFLECTED eDialogType : int32_t { None, TaskAccept, TaskPlot, TaskReward, Dialog, Count };

/// Something for the dialog window to show.
class REFLECTED DialogData : public Object {
public:
    eDialogType DialogType = eDialogType::None;
};

/// An entity's words and the answers that it offers.
class DialogContentData final : public DialogData {
public:
    uint32_t npcId = 0;
    /// The words first, and then one text for each answer.
    List<std::string> Texts;
};
