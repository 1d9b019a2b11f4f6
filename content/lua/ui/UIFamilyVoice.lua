-- The family's voice room on the family window's main page: the way in and out, the own microphone and speaker, and
-- how many of the others have their microphones open.

local kFamilyChannel = 2

local function Voice()
    return Host.VoiceManager.Instance()
end

UIFamilyVoice = Class()

function UIFamilyVoice:OnCreate(parts)
    self.parts = parts
    self.talking = {}
    local refresh = function() self:Refresh() end
    self.stops = {
        Events.Listen("Key_JoinVoiceChannel", "IntCallBack", function()
            self.talking = {}
            self:Refresh()
        end),
        Events.Listen("Key_NoticeOtherMicState", "String_BoolCallBack", function(user, isOn)
            self.talking[user] = isOn or nil
            self:Refresh()
        end),
        Events.Listen("Key_RefreshMicrophoneState", "CallBack", refresh),
        Events.Listen("Key_RefreshVoiceSpeakerState", "CallBack", refresh),
        -- A join that fails says so in a tip, and only there.
        Events.Listen("Key_PushScreenTips", "StringCallBack", refresh),
    }
end

function UIFamilyVoice:OnDispose()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIFamilyVoice:OnActivate()
    self:Refresh()
end

function UIFamilyVoice:IsIn()
    return Voice():CurJoinChannel() == kFamilyChannel
end

function UIFamilyVoice:IsJoining()
    return Voice():WaitJoinChannel() == kFamilyChannel
end

function UIFamilyVoice:Refresh()
    if not Host.IsAlive(self.parts.sceneObject) then return end
    -- Without the voice service a join would wait for it for ever.
    local isOpen = Host.ChatManager.UseTalk
    self.parts.joinButton:SetActive(isOpen)
    if not isOpen then
        self.parts.state:SetText("語音尚未開放")
        self.parts.mic:SetActive(false)
        self.parts.speaker:SetActive(false)
        return
    end
    local voice, isIn = Voice(), self:IsIn()
    local talking = 0
    for _ in pairs(self.talking) do talking = talking + 1 end
    local state = "未進入"
    if isIn then
        state = talking > 0 and string.format("語音中・%d人開麥", talking) or "語音中"
    elseif self:IsJoining() then
        state = "進入中…"
    end
    self.parts.state:SetText(state)
    self.parts.join:SetText((isIn or self:IsJoining()) and "離開" or "進入")
    self.parts.mic:SetActive(isIn and Host.VoiceManager.CanOpenMicrophone(kFamilyChannel))
    self.parts.micLabel:SetText(voice:GetMicrophoneMute() and "開麥" or "閉麥")
    self.parts.speaker:SetActive(isIn)
    self.parts.speakerLabel:SetText(voice:GetSpeakerMute() and "收聽" or "靜音")
end

function UIFamilyVoice:OnClickEvent(clicked)
    local voice, name = Voice(), clicked:Name()
    if name == "voiceJoin" then
        if self:IsIn() or self:IsJoining() then voice:LeaveChannel() else voice:JoinChannel(kFamilyChannel) end
    elseif name == "voiceMic" then
        voice:SetMicrophoneMute(not voice:GetMicrophoneMute())
    elseif name == "voiceSpeaker" then
        voice:SetSpeakerMute(not voice:GetSpeakerMute())
    end
    self:Refresh()
end
