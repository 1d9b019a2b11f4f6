#pragma once

#include <string>
#include <string_view>

#include "base/Log.h"
#include "core/Singleton.h"
#include "lua/LuaValues.h"
#include "tasks/TaskModelDisplay.h"

class INewbieGuideManager;
class Transform;

enum class REFLECTED NGTriggerType : int32_t {
    NGTT_UNKNOWN = -1,
    NGTT_NEW_PLAYER,
    NGTT_UI_OPEN,
    NGTT_NEWDUNGEON_OPEN,
    NGTT_TASK_BEGIN,
    NGTT_TASK_FINISH,
    NGTT_STORY_BEGIN,
    NGTT_STORY_END,
    NGTT_TIME_BEGIN,
    NGTT_TIME_END,
    NGTT_PLAYER_CLICK_END,
    NGTT_PLAYER_LEVEL,
    NGTT_KEYWORD,
    NGTT_ID,
    NGTT_REWARD,
    NGTT_UI_CLOSE,
    NGTT_NEW_ROLE,
    NGTT_PLAYER_LEVEL_DUNGEON,
    NGTT_SYSTEM_OPEN,
};

/// The side of the hole that a step's text box stands on.
enum class REFLECTED eNewbieGuideBoxType : int32_t { None, Left, Right, Top, Bottom };
/// The shape of the hole.
enum class REFLECTED eNewBieGuideCircleType : int32_t { None = -1, Circle, Box, Figer, FlipFiger };
/// What the player must do in the hole.
enum class REFLECTED NGPressType : int32_t { NGPT_CLICK, NGPT_LONGPRESS, NGPT_DRAG, NGPT_PressDrag };

/// One step of a guide, as the guide scripts describe it.
class REFLECTED NewbieGuideContent final : public Object {
public:
    using AnchorSide = TaskModelDisplayOnUIData::AnchorSide;

    /// From the step's table: "nStep", "nBoxType", "szContent" and the rest.
    static Ref<NewbieGuideContent> FromTable(const Ref<LuaTable>& table);

    int32_t Step = 0;
    NGTriggerType TriggerType = NGTriggerType::NGTT_UNKNOWN;
    std::string TriggerParams;
    eNewbieGuideBoxType BoxType = eNewbieGuideBoxType::None;
    bool IsFlipBox = false;
    eNewBieGuideCircleType CircleType = eNewBieGuideCircleType::None;
    int32_t CircleLayer = 0;
    int32_t CircleOrder = 0;
    AnchorSide CircleAnchor = AnchorSide::BottomLeft;
    Vector2 CirclePos;
    Vector2 CircleScale;
    NGPressType PressType = NGPressType::NGPT_CLICK;
    std::string TriggerFunction;
    int32_t AudioId = 0;
    std::string ContentText;
    /// Seconds.
    float Delay = 0;
    float WaitAutoDoTime = 0;
    Ref<LuaTable> mContentTable;

    /// The path of the object that the hole is over, read from the table each time.
    std::string CirclePath() const;
    /// Read from the table once.
    const std::string& Receiver();

private:
    std::optional<std::string> mReceiver;
};

/// A guide, with its steps.
struct REFLECTED NewbieGuideInfo final : Object {
    int32_t Id = 0;
    int32_t PoId = 0;
    NGTriggerType TriggerType = NGTriggerType::NGTT_UNKNOWN;
    std::string TriggerWords;
    int32_t LevelLimit = 0;
    bool IsTriggerOnce = false;
    std::string Params;
    int32_t NewbieGuideOperate = 0;
    bool IsSaveToServer = false;
    List<Ref<NewbieGuideContent>> mGuideContent;
};

/// Leads a new player through the windows. The guide scripts decide the steps; this shows them and reports them.
class REFLECTED NewbieGuideManager final : public Singleton<NewbieGuideManager> {
public:
    /// How many wrong touches the overlay allows when the scripts do not say.
    static constexpr int32_t kDefaultMaxClickCount = 3;

    /// The scripts' "NewbieGuideManager"; empty while they have none, and sought again at the next call.
    static Ref<INewbieGuideManager> LuaInstance();

    bool IsNewbieGuideOpen() const { return true; }
    /// The guide's overlay is showing.
    bool IsNewbieGuideActive = false;
    /// The automatic fight, collection and task loops wait.
    bool IsPauseAuto = false;
    void SetUINewbieGuideState(bool state) { IsNewbieGuideActive = state; }
    void SetPauseState(bool state) { IsPauseAuto = state; }

    int32_t MaxClickCount() const;
    /// Shows a step that the scripts describe.
    void DisplayContent(const Ref<LuaTable>& contentTable);
    /// Tells the server of a step that the overlay shows; nothing while no guide runs.
    void SaveStepData(bool start, const Ref<NewbieGuideContent>& content);
    bool CheckGuideContent() const;
    void FinishGuide() const;

    /// A window's class name, then the path of a node beneath it; none while the window is not open.
    Ref<Transform> FindObjByPath(std::string_view path) const;

private:
    Ref<INewbieGuideManager> mLuaInstance;
};
