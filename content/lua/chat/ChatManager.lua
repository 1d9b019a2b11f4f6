-- The sample's rules of chat: its channels, who may send where, and the lengths of the links it knows.
ChatManager = {}

local kItemLinkSize = 90
-- Payload lengths of the links with fixed fields, by link type.
local kFixedLinkSizes = {[3] = 10, [4] = 0, [7] = 11, [8] = 2, [9] = 4, [10] = 4, [12] = 17, [13] = 12, [14] = 8}
-- Links whose payload is one text, and where that text starts.
local kTextLinkStarts = {[2] = 0, [11] = 4, [16] = 0, [18] = 0}

local function Channel(id, name, color, fields)
    local channel = {
        nChannelId = id, szDisplayName = name, szChannelColor = color, szRoleNameColor = "9fd6ff",
        szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel", nCdTime = 0, bAllowInput = true,
        bDynChannel = false, bDefaultShowMsgOnMainUI = true, bDefalutAutoPlayIM = false, bShowChannelTag = false,
        nChannelMsgMask = 0,
    }
    for key, value in pairs(fields or {}) do
        channel[key] = value
    end
    return channel
end

-- A channel's bit in a mask is its id plus 5.
local function Mask(...)
    local mask = 0
    for _, id in ipairs({...}) do
        mask = mask | (1 << (id + 5))
    end
    return mask
end

local kChannels = {
    Channel(10, "綜合", "f5e6c8", {bAllowInput = false, bShowChannelTag = true, nChannelMsgMask = Mask(0, 2, 3, 4)}),
    Channel(3, "世界", "ffd36b", {nCdTime = 5}),
    Channel(2, "隊伍", "7fe07f"),
    Channel(4, "家族", "8fc8ff"),
    -- Every conversation's lines; a tap on one answers its player, in the friends window.
    Channel(-1, "私聊", "f59fe0", {bShowChannelTag = true}),
    Channel(0, "系統", "ff7a5c", {bAllowInput = false}),
}

function ChatManager:GetChatChannelInfo()
    return kChannels
end

-- The number of bytes of a link's payload from offset (counted from 0), or -1 when it cannot be read.
function ChatManager:GetLinkLength(linkType, data, offset)
    if linkType == 1 then
        return kItemLinkSize
    end
    if kFixedLinkSizes[linkType] then
        return kFixedLinkSizes[linkType]
    end
    local textAt = kTextLinkStarts[linkType]
    if textAt then
        local length = string.byte(data, offset + textAt + 1)
        return length and textAt + 1 + length or -1
    end
    if linkType == 19 then
        local first = string.byte(data, offset + 3)
        local second = first and string.byte(data, offset + 3 + first + 1)
        return second and 2 + 1 + first + 1 + second + 4 or -1
    end
    return -1
end

function ChatManager:ParseLinkData()
end

function ChatManager:GetChatLinkInputDesc(info)
    return ""
end

function ChatManager:GetChannelSendCdTime(channel)
    for _, entry in ipairs(kChannels) do
        if entry.nChannelId == channel then
            return entry.nCdTime
        end
    end
    return 0
end

function ChatManager:CanSend(channel, target)
    if channel == -1 and (target == nil or target == "") then
        Host.UIManager.PushScreenTip("請先選擇私聊對象")
        return false
    end
    local wait = Host.ChatManager.Instance():GetLeftSendCdTime(channel)
    if wait > 0 then
        Host.UIManager.PushScreenTip(string.format("請 %d 秒後再發言", math.ceil(wait)))
        return false
    end
    return true
end

function ChatManager:CheckChannelCanUse(channel)
    return channel ~= 0 and channel ~= 10
end

-- True, with the reason shown beside the send button, when the player cannot send on the channel.
function ChatManager:CheckChatLimit(channel, target)
    if channel == 0 or channel == 10 then
        return true, "此頻道不能發言"
    end
    -- The chat window names nobody: a line of the private page names whom to answer.
    if channel == -1 and (target == nil or target == "") then
        return true, "點一下私聊訊息，就能回覆對方"
    end
    return false, ""
end

function ChatManager:AddChat(info)
    return true
end

-- The world channel is free from level 10; below that it cannot be used.
ChatManager.tbChatCost = {[3] = {{10, 0}}}
ChatManager.tbChatVipDiscount = {}
-- The link panel's tabs: expressions, items, name, position, recent inputs, wardrobe, pets, red packets, stall,
-- team and settings.
ChatManager.tbDisplayLinkType = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}
-- Expressions and team invitations go out at once, each kind at most every 15 seconds.
ChatManager.tbDirectSendLink = {10, 4}

-- The line of a gift, from its JSON text: the anchor, the gift's id and count, and the sender's name.
local kGiftNames = {[1] = "鮮花", [2] = "香茶", [3] = "玉珮"}

function ChatManager:GetContentFromAnchorGift(message)
    local giftId = tonumber(string.match(message, '"giftId":(%d+)')) or 0
    local count = tonumber(string.match(message, '"giftCount":(%d+)')) or 1
    return string.format("送出%s ×%d", kGiftNames[giftId] or "禮物", count)
end

-- Voice rooms: the anchor's live room, the own family's and the own camp's; none without a family or a camp.
local kVoice = 2
local kVoiceAnchor, kVoiceFamily, kVoiceCamp = 1, 2, 3
local kAnchorVoiceRoom = "quorin"

local function VoiceRoomId(channel)
    if channel == kVoiceAnchor then return kAnchorVoiceRoom end
    if channel == kVoiceFamily then
        local family = Host.FamilyManager.Instance().SelfFamily.Id
        return family ~= 0 and "voice_family_" .. family or ""
    end
    local own = Host.Player.me().npc
    if channel == kVoiceCamp and own and own.camp ~= 0 then return "voice_camp_" .. own.camp end
    return ""
end

local function VoiceChannelOf(roomId)
    if roomId == kAnchorVoiceRoom then return kVoiceAnchor end
    if string.match(roomId, "^voice_family_%d+$") then return kVoiceFamily end
    if string.match(roomId, "^voice_camp_%d+$") then return kVoiceCamp end
    return 0
end

-- The messaging rooms of the team, the family and the camp belong to the player's own: their lines reach no other.
local kTeamChannel, kFamilyChannel, kCampChannel = 2, 4, 7

local function GroupOf(channel)
    if channel == kTeamChannel then return Host.TeamMgr.Instance().TeamID end
    if channel == kFamilyChannel then return Host.FamilyManager.Instance().SelfFamily.Id end
    local own = Host.Player.me().npc
    if channel == kCampChannel then return own and own.camp or 0 end
    return nil
end

function ChatManager:MakeRoomId(identifier, channel)
    if identifier == kVoice then return VoiceRoomId(channel) end
    local group = GroupOf(channel)
    if group then return identifier .. "_" .. channel .. "_" .. group end
    return identifier .. "_" .. channel
end

function ChatManager:ParseChannelIdFromRoomId(identifier, roomId)
    if identifier == kVoice then return VoiceChannelOf(roomId) end
    return tonumber(string.match(roomId, "^%d+_(%-?%d+)")) or 0
end

-- In the family's and the camp's rooms everyone may talk; the anchor's room only listens.
local kVoiceRoles = {[kVoiceAnchor] = 3, [kVoiceFamily] = 1, [kVoiceCamp] = 1}

function ChatManager:GetUserRole(channel)
    return kVoiceRoles[channel] or 3
end

function ChatManager:CanOpenMicrophone(channel)
    return channel == kVoiceFamily or channel == kVoiceCamp
end

-- The sample's voice service asks nothing of the game's web service.
function ChatManager:OnRequestRestApi(text)
end

-- The sender row of a chat line: name, level and, in a camp, its badge. Among the lines of every conversation, an own
-- line says to whom it went.
function ChatManager:SetChatItemTitle(item, showChannelTag)
    local info = item:CurChatInfo()
    local name = item:GetDisplayName()
    local shown, faction, level, sex = name, info.Faction, info.PlayerLevel, info.Sex
    -- A private record describes the peer, also when the line is the player's own.
    if info.ChatChannel == -1 and item:IsSelf() then
        local me = Host.Player.me()
        faction, level, sex = me:GetFactionId(), me:GetLevel(), me:GetSex()
        if showChannelTag then shown = string.format("對 %s 說", info.Target) end
    end
    item.PlayerHeadInfo:SetBaseInfo(shown, faction, level)
    -- The sender's photo when the server knows one, else the default head of the sender's sex.
    item.PlayerHeadInfo:SetHeadPortrait(name, faction, sex, true)
    item.PlayerDescLabel:SetText(info.Camp ~= 0 and item:GetPlayerDescription() or "")
    item.VipLabel:SetText(info.VipLvl > 0 and ("VIP" .. info.VipLvl) or "")
end

-- What a tap on a link of a chat line does, by the link's click name, with the line's record and the link's arguments.
local kLinkClicks = {
    OnItemClick = function(info, index) Host.UIManager.ShowTips(info.ViewItemList[tonumber(index) + 1]) end,
    OnPosClick = function(_, mapId, x, y, serverId)
        Host.AutoPathManager.Instance():GotoPos(tonumber(mapId), tonumber(x), tonumber(y), tonumber(serverId), nil)
    end,
    OnRedPacketClick = function(_, key) Host.RedPacketMgr.Instance():C2SOpenRedPacket(key) end,
    -- A team's invitation asks to join the team of the player who sent it.
    OnTeamClick = function(_, sender) Host.TeamProtocol.JoinTeam(sender, 2) end,
    -- A family member's call for help opens the list of what he asks help with.
    OnSeekHelpClick = function(_, memberId)
        local data = Host.UIFamilyBountySeekHelpData()
        data.memberId = tonumber(memberId)
        Host.UIManager.Instance():OpenUI("UIFamilyBountySeekHelp", data)
    end,
}

-- A tap on a chat line follows the link under the touch. A peer may have written the line's markup, so a link is
-- followed only when its arguments are of the kinds that its name takes.
function ChatManager:OnChatItemChilck(item)
    local info = item:CurChatInfo()
    -- A voice message plays from the start, in place of what plays.
    if info and info.IsIM then
        Host.ChatManager.Instance():PlayAudio(info, true)
        item.UnKnowIMSprite:SetActive(false)
        return
    end
    local link = info and item.ChatContentLabel:LinkAt(Host.TouchRouter.LastWorldPosition()) or ""
    local pieces = {}
    for piece in string.gmatch(link, "[^,]+") do table.insert(pieces, piece) end
    local click = kLinkClicks[pieces[1]]
    -- A private line away from its links opens its conversation.
    if not click and info and info.ChatChannel == -1 then return UIRelations.TalkWith(info.Target) end
    if not click then return end
    local arguments = {table.unpack(pieces, 2)}
    if Host.Chat.ChatLinkProcess.CheckClickArguments(pieces[1], arguments, info) then
        click(info, table.unpack(arguments))
    end
end

-- Private lines that are not read yet put a red dot on the friends button, where their conversations are.
Events.Listen("Key_PrivateChatNumChange", "CallBack", function()
    Host.LuaMessenger.Broadcast_String_Bool("Key_SetMainSystemTipState", "UIRelations",
        Host.ChatManager.Instance():HasNotReadPrivateChat())
end)
