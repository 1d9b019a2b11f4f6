#pragma once

#include <optional>

#include "base/Dictionary.h"
#include "base/List.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "net/records/MagicRecords.h"

/// A goal that a team can set: one target of an activity, with the levels that it allows.
struct REFLECTED TeamTargetInfo final : Object {
    int32_t mTargetId = 0;
    BPT_RANGE mLevelRange;
    int32_t mActId = 0;
    std::string mActDes;
    std::string mSubActDes;
};

/// The table of team targets, grouped by activity, and the texts of the predefined targets.
class REFLECTED TeamSetting final : public Singleton<TeamSetting> {
public:
    /// In table order, by activity.
    Dictionary<int32_t, List<Ref<TeamTargetInfo>>> mTeamTargets;
    Dictionary<int32_t, Ref<TeamTargetInfo>> mTeamTargetOfTargetId;
    List<std::string> mPredefinedTeamTargets;

    /// Adds to what is there: a later row with a known target id takes over its look-up.
    void LoadTargetSetting(std::string_view config, ByteView data);
    /// None when the activity has no targets.
    std::optional<List<Ref<TeamTargetInfo>>> GetTeamTargetInfos(int32_t actId) const {
        return mTeamTargets.TryGet(actId);
    }
    Ref<TeamTargetInfo> GetTeamTargetInfo(int32_t targetId) const { return mTeamTargetOfTargetId.GetOr(targetId); }
    /// Makes the activity `id` hold only this one target, of the captain's own text.
    void AddCustom(int32_t id, const std::string& des);
    void LoadPredefinedTeamTarget(ByteView data);
    const List<std::string>& PredefinedTeamTargets() const { return mPredefinedTeamTargets; }

    /// The text of a target: the activity and the target joined by `separator` when the activity has more than one.
    std::string TargetText(const TeamTargetInfo& target, std::string_view separator) const;
};
