-- The sample's family bounty and family boss ranking: the server's answers, handed to the compiled side.
FamilyBounty = {}

local Bounty = Host.FamilyBountyManager
local Ranks = Host.FamilyBossRankManager

function ClientEvent.commands.FamilyBountyList(msg) Bounty.Instance():OnOfferInfoList(msg) end
function ClientEvent.commands.FamilyBountyHandIn(taskId) Bounty.Instance():OnHandInItemResult(taskId) end
function ClientEvent.commands.FamilyBountySeekHelp(taskId, result) Bounty.Instance():OnSeekHelpResult(taskId, result) end
function ClientEvent.commands.FamilyBountyReward(result) Bounty.Instance():OnOfferRewardResult(result) end
function ClientEvent.commands.FamilyBountyForHelp(memberId, taskId, result)
    Bounty.Instance():OnForHelpResult(memberId, taskId, result)
end
function ClientEvent.commands.FamilyBountyHelpList(result, list) Bounty.Instance():OnHelpDataList(result, list) end

-- The boss ranking is asked for when it is to be shown, and shown once it has come.
FamilyBoss = {showRank = false}

function FamilyBoss.ShowRank()
    FamilyBoss.showRank = true
    Host.RemoteProcedureCall.CallServerScript("FamilyBossCmd", "BossRank")
end

function ClientEvent.commands.FamilyBossRank(families, members)
    Ranks.Instance():OnFamilyData(families)
    Ranks.Instance():OnMemberData(members)
    if FamilyBoss.showRank then
        FamilyBoss.showRank = false
        Host.UIManager.Instance():OpenUI("UIFamilyBossRank")
    end
end
