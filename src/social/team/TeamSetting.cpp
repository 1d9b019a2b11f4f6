/*
 * Fills two indexes of team targets, one by act and one by target id, from a table and from custom
 * entries, and keeps a list of predefined target texts. Both indexes hold the same objects, so a
 * change made through one shows in the other. TargetText counts an act's targets, so its wording
 * is settled only once the table is loaded.
 */
#include "social/team/TeamSetting.h"

#include "base/Format.h"
#include "data/TabFileEx.h"

void TeamSetting::LoadTargetSetting(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("nTargetId"), floor = table.Column("nLevelFloor"),
                    ceiling = table.Column("nLevelCeiling"), act = table.Column("nActId"),
                    actText = table.Column("szActDes"), subText = table.Column("szSubActDes");
    for (const TabRow& row : table.Rows()) {
        const Ref<TeamTargetInfo> target = New<TeamTargetInfo>();
        target->mTargetId = row.Int(id);
        target->mLevelRange = {row.Int(floor), row.Int(ceiling)};
        target->mActId = row.Int(act);
        target->mActDes = row.String(actText);
        target->mSubActDes = row.String(subText);
        mTeamTargets.GetOrAdd(target->mActId).Add(target);
        mTeamTargetOfTargetId.Set(target->mTargetId, target);
    }
}

void TeamSetting::AddCustom(int32_t id, const std::string& des) {
    const Ref<TeamTargetInfo> target = New<TeamTargetInfo>();
    target->mTargetId = target->mActId = id;
    target->mActDes = des;
    mTeamTargets.Set(id, {target});
    mTeamTargetOfTargetId.Set(id, target);
}

void TeamSetting::LoadPredefinedTeamTarget(ByteView data) {
    const TabFileEx table(data);
    const TabColumn text = table.Column("PredefinedTeamTarget");
    for (const TabRow& row : table.Rows()) mPredefinedTeamTargets.Add(row.String(text));
}

std::string TeamSetting::TargetText(const TeamTargetInfo& target, std::string_view separator) const {
    const List<Ref<TeamTargetInfo>>* siblings = mTeamTargets.Find(target.mActId);
    // The act's text leads only when it has several targets to tell apart. With texts Raid and
    // North and separator "-", two siblings give Raid-North, a lone target North.
    if (siblings && siblings->Count() >= 2) return target.mActDes + std::string(separator) + target.mSubActDes;
    return target.mSubActDes;
}
