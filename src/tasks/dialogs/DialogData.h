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

/// A stage that the server offers, or whose award it offers.
class TaskAcceptOrFinishData final : public DialogData {
public:
    TaskAcceptOrFinishData(eDialogType type, int32_t taskId, int32_t referId, int32_t speaker)
        : TaskId(taskId), SubTaskIdx(referId), Param(speaker) {
        DialogType = type;
    }

    int32_t TaskId = 0;
    /// The refer.
    int32_t SubTaskIdx = 0;
    /// The NPC template of the speaker.
    int32_t Param = 0;
};
