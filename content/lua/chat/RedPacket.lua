-- The sample's red packets: the module that asks the server and hears its answers, and the window that lists the
-- packets and hands one out.
RedPacket = {}

local Mgr = Host.RedPacketMgr
local kServerCommand = "RedPacketCmd"
local kFamilyKind, kWorldKind = 3, 1
local kStateTexts = {[0] = "可發放", [1] = "可領取", [2] = "已領取", [3] = "已搶完"}
local kUnsent, kOpenable = 0, 1
local kFromGame = 1
-- The most packets of the game's that the list shows at once.
local kMostGamePackets = 5
local kKindCaptions = {[kFamilyKind] = "家族紅包", [kWorldKind] = "世界紅包"}

local function Ask(...)
    Host.RemoteProcedureCall.CallServerScript(kServerCommand, ...)
end

function RedPacket.GetRedPacketList() Ask("GetList") end
function RedPacket.ShowRedPacket(id) Ask("ShowPacket", id) end
function RedPacket.OpenRedPacket(id) Ask("OpenPacket", id) end
-- `kind` is the packet's kind number: 1 and 2 for the world, 3 and 4 for the family, the second of each with a password.
function RedPacket.CreateRedPacket(kind, text, shares, amount) Ask("CreatePacket", kind, text, shares, amount) end
function RedPacket.SendRedPacket(id) Ask("SendSystemPacket", id) end
-- True once the list holds as many of the game's packets as it shows.
function RedPacket.CheckSystemRedPacketMax()
    local count = 0
    for _, packet in ipairs(Mgr.Instance().mRedPacketList) do
        if packet.redPacketFrom == kFromGame then count = count + 1 end
    end
    return count >= kMostGamePackets
end

function ClientEvent.commands.RedPacketList(entries) Mgr.Instance():OnReceivePacketList(entries) end
function ClientEvent.commands.RedPacketInfo(info) Mgr.Instance():OnReceivePacketInfoList(info) end
function ClientEvent.commands.RedPacketTips(state) Mgr.Instance():OnReceiveTipsState(state) end
function ClientEvent.commands.RedPacketOpened(code, key, state, currency, money)
    Mgr.Instance():OnOpenRedPacket(code, key, state, currency, money)
end

-- A packet that someone handed out: a line in its channel and on the marquee, and an offer to open it. One that the
-- game granted the player, still to be handed out, is his alone: it comes to no channel.
function ClientEvent.commands.RedPacketArrived(fields)
    local packet = Mgr.RedPacketData()
    for name, value in pairs(fields) do packet[name] = value end
    if packet.redPacketState ~= kUnsent then Host.ChatManager.Instance():AddChat(packet) end
    Mgr.Instance():HandlePacket(packet)
end

UIRedPacket = Class()

function UIRedPacket:OpenWindow(parts)
    self.parts = parts
    self.grid = Host.LuaHelper.GetComponent(parts.rows, "WidgetGrid")
    self.original = parts.rows:Find("Row")
    self.stops = {
        Events.Listen("Key_RefreshPacketList", "CallBack", function() self:ListPackets() end),
        Events.Listen("Key_NewRedPacketArrived", "CallBack", function() Mgr.Instance():C2SGetRedPacketList() end),
    }
    self:ChooseKind(kFamilyKind)
    self:ListPackets()
end

function UIRedPacket:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIRedPacket:ChooseKind(kind)
    self.kind = kind
    local rules = Mgr.Instance():GetRedPacketInputSetInfo((kind - 1) // 2, (kind - 1) % 2)
    if not rules then return end
    local shares, amount = rules.sendCountRange, rules.sendTotalRange
    self.parts.rule:SetText(string.format("%s：%d 至 %d 份，%d 至 %d 銅錢", rules.typeName, shares.nMin, shares.nMax,
        amount.nMin, amount.nMax))
    self.parts.shares:SetValue(tostring(shares.nMin))
    self.parts.amount:SetValue(tostring(amount.nMin))
    for other, caption in pairs(kKindCaptions) do
        local label = Host.LuaHelper.GetLabelInChildren(self.parts.kinds:Find("Kind_" .. other), false)
        label:SetText(other == kind and ("[96384A]" .. caption .. "[-]") or caption)
    end
end

function UIRedPacket:ListPackets()
    local packets = Mgr.Instance().mRedPacketList
    for number = #packets + 1, self.rowCount or 0 do self.parts.rows:Find("Packet_" .. number):SetActive(false) end
    self.rowCount = math.max(self.rowCount or 0, #packets)
    self.parts.empty:SetActive(#packets == 0)
    for number, packet in ipairs(packets) do
        local name = "Packet_" .. number
        local row = self.parts.rows:Find(name) or self.grid:AddChildFromTemplate(self.original, name)
        row:SetActive(true)
        Host.LuaHelper.GetLabel(row:Find("Sender")):SetText(packet.playerName)
        Host.LuaHelper.GetLabel(row:Find("Wish")):SetText(packet.redPacketContent)
        Host.LuaHelper.GetLabel(row:Find("State")):SetText(kStateTexts[packet.redPacketState] or "")
        row:Find("Open"):SetActive(packet.redPacketState == kOpenable)
        row:Find("HandOut"):SetActive(packet.redPacketState == kUnsent and packet.redPacketFrom == kFromGame)
    end
    self.grid:Arrange()
end

function UIRedPacket:PacketOfRow(row)
    local number = tonumber(string.match(row:Name(), "_(%d+)$"))
    return number and Mgr.Instance().mRedPacketList[number]
end

function UIRedPacket:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then
        self.parts.agent:Close()
    elseif name == "Give" then
        local shares, amount = tonumber(self.parts.shares:Value()), tonumber(self.parts.amount:Value())
        if not shares or not amount then return Host.UIManager.PushScreenTip("請填寫份數與金額") end
        Mgr.Instance():C2SSendRedPacket(self.kind, self.parts.wish:Value(), shares, amount)
    elseif name == "Open" then
        local packet = self:PacketOfRow(clicked:Parent())
        if packet then Mgr.Instance():C2SOpenRedPacket(packet.key) end
    elseif name == "HandOut" then
        local packet = self:PacketOfRow(clicked:Parent())
        if packet then Mgr.Instance():C2SSendSystemPacket(packet.key) end
    else
        local kind = tonumber(string.match(name, "^Kind_(%d+)$"))
        if kind then self:ChooseKind(kind) end
    end
end
