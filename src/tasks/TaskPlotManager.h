#pragma once

#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

/// One line of a task plot.
struct REFLECTED TaskPlotData {
    /// None when the line names no speaker.
    std::optional<std::string> sTalkerName;
    /// The line without its tags.
    std::string sTalkContent;
    std::string sTalkerIcon;
    /// 10 for an NPC's line.
    float fTime = 0;
    /// The speaker's NPC template; for the player, minus the player's faction; 0 for none.
    int32_t npcTemplateId = 0;
    int32_t audioId = 0;
};

/// A row of the plot audio table.
struct REFLECTED TaskPlotAudio {
    int32_t mId = 0;
    std::string mAssetBundle;
    std::string mClipName;
    std::string mDesc;
};

/// Turns the server's plots into lines for the dialog window, which takes them from the front one at a time.
class REFLECTED TaskPlotManager final : public Manager<TaskPlotManager> {
public:
    static constexpr float kNpcLineTime = 10;

    /// Waiting lines, the front first.
    List<TaskPlotData> mCurPlotdatas;

    /// Replaces the waiting lines, and asks the dialog window to play them.
    void StartDialog(const List<std::string>& plotdatas);
    void ParsePlotsDatas(const List<std::string>& plotdatas);
    static void ParsePlot(std::string plot, TaskPlotData& plotdata);
    /// For texts in the older notation.
    static void ParsePlotNative(std::string plot, TaskPlotData& plotdata);
    /// The dialog window has shown the front line.
    void RemoveOneElement();
    /// The dialog window has played the whole plot.
    void EndDialog();

    NOT_REFLECTED void LoadPlotAudio(std::string_view config, ByteView data);
    const TaskPlotAudio* GetPlotAudio(int32_t id) const { return dicPlotAudio.Find(id); }

private:
    Dictionary<int32_t, TaskPlotAudio> dicPlotAudio;
};
