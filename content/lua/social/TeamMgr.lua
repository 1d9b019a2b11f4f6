-- The team's script side: the system lines that tell of members coming and going, and the request to leave.
TeamMgr = {}

local systemChannel = 0
-- By the kind of line; the kinds from 5 on are the player's own doings, which also show as a tip.
local lines = {
    [0] = "{0}加入了隊伍",
    [1] = "{0}離開了隊伍",
    [2] = "{0}已經離線",
    [3] = "隊長{0}已經離線",
    [4] = "{0}成為了隊長",
    [5] = "組隊邀請已經發出",
    [6] = "入隊申請已經發出",
    [7] = "已召集隊員跟隨",
}
local handedOver = "你已將隊長之位轉交"

function TeamMgr:AddSystemMsg(kind, teammate)
    local text = lines[kind]
    if not text then
        return
    end
    if kind == 4 and not teammate then
        text = handedOver
    end
    text = string.gsub(text, "{0}", teammate and teammate.PlayerName or "")
    Host.ChatManager.Instance():AddChat(systemChannel, text, kind >= 5)
end

function TeamMgr:LeaveTeam()
    Host.TeamProtocol.LeaveTeam()
end
