-- The mailbox: the list of mail, the chosen mail with what is attached, and the writing of a new one.
UIMail = Class()

local Show = Host.ePropShowItem
local kOtherMail = Host.MailManager.MailType.emMAIL_OTHERTYPE
local kCellSide = 100
local kEvents = {
    SyncMailList = "CallBack", SyncMail = "IntCallBack", SyncPullDown = "CallBack", SyncNewMailText = "CallBack",
    CheckNewMail = "CallBack",
}

local function Mail() return Host.MailManager.Instance() end

local function IndexOf(view) return Host.ItemIndex(view.byGenre, view.wDetail, view.wParticular, view.byLevel) end

function UIMail:OpenWindow(parts)
    self.parts, self.stops, self.rows, self.cells = parts, {}, {}, {}
    self.layout = Host.LuaHelper.GetComponent(parts.grid, "WidgetGrid")
    for event, kind in pairs(kEvents) do
        table.insert(self.stops, Events.Listen(event, kind, function(id) self:OnChange(event, id) end))
    end
    Mail():RequestMailList(kOtherMail)
    self:ShowList()
    self:ShowLetter()
end

function UIMail:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIMail:OnChange(event, id)
    if event == "CheckNewMail" then return Mail():RequestMailList(kOtherMail) end
    -- What is left attached shows once the body comes again.
    if event == "SyncPullDown" and self.chosen then Mail():RequestMail(self.chosen) end
    if event == "SyncMail" then
        if id ~= self.chosen then return end
        -- The server marks a mail read when it is fetched.
        Mail():RequestMailList(kOtherMail)
    end
    self:ShowList()
    self:ShowLetter()
end

-- The newest first.
local function Summaries()
    local mails = {}
    for _, id in ipairs(Mail():GetMailList()) do table.insert(mails, Mail():GetMailSimple(id)) end
    table.sort(mails, function(a, b) return a.id > b.id end)
    return mails
end

function UIMail:ShowList()
    local mails = Summaries()
    self.layout:ShowChildren(false)
    self.rows = {}
    for number, mail in ipairs(mails) do
        local row = self.layout:AddChildFromTemplate(self.parts.row, "mail_" .. mail.id)
        row:SetSiblingIndex(number - 1)
        self.rows[row:Name()] = mail.id
        Host.LuaHelper.GetLabel(row:Find("Caption")):SetText(mail.caption)
        Host.LuaHelper.GetLabel(row:Find("From")):SetText("寄件人 " .. mail.sender)
        Host.LuaHelper.GetLabel(row:Find("Days")):SetText("剩 " .. mail:leftDay() .. " 天")
        row:Find("Unread"):SetActive(mail.state == 0)
        row:Find("Gift"):SetActive(mail.IsItem ~= 0)
        Host.LuaHelper.GetSprite(row):SetSpriteName(mail.id == self.chosen and "row_on" or "row")
    end
    self.layout:Arrange()
    self.parts.empty:Owner():SetActive(#mails == 0)
    self.parts.count:SetText("信件  " .. #mails)
    if self.chosen and not Mail():GetMailSimple(self.chosen) then self.chosen = nil end
end

function UIMail:ShowLetter()
    local parts = self.parts
    local summary = self.chosen and Mail():GetMailSimple(self.chosen)
    local detail = self.chosen and Mail():GetMailDetail(self.chosen)
    parts.compose:SetActive(self.composing == true)
    parts.letter:SetActive(not self.composing and summary ~= nil and detail ~= nil)
    parts.hint:SetText((self.composing or summary) and "" or "選一封信來讀。")
    if self.composing or not summary or not detail then return end
    parts.caption:SetText(summary.caption)
    parts.sender:SetText("寄件人  " .. summary.sender)
    parts.body:SetText(detail.content)
    self:ShowAttachments(detail)
end

function UIMail:ShowAttachments(detail)
    for _, cell in ipairs(self.cells) do cell:Owner():SetActive(false) end
    local names = {}
    for number, view in ipairs(detail.arryItem) do
        local cell = self.cells[number]
        if not cell then
            local position = {x = (number - 1) * kCellSide, y = 0, z = 0}
            cell = Host.UIPropItemMgr.Instance():GetPropItem(self.parts.agent, self.parts.cells, position,
                                                             "Attachment" .. number, "UI", true)
            self.cells[number] = cell
        end
        cell:Owner():SetActive(true)
        cell:InitByItemIndex(IndexOf(view), Show.ShowNum, view.wCount)
        local item = Host.Item.CreateItem(IndexOf(view))
        if item then table.insert(names, item.info.szName .. " ×" .. view.wCount) end
    end
    local coins = detail.dwCurrencyCount and detail.dwCurrencyCount[1]
    if coins then table.insert(names, "銅錢 " .. coins) end
    self.parts.attached:SetText(#names > 0 and ("附件  " .. table.concat(names, "、")) or "沒有附件")
    self.parts.take:SetIsEnabled(#names > 0)
end

function UIMail:Choose(id)
    self.chosen, self.composing = id, false
    Mail():RequestMail(id)
    self:ShowList()
    self:ShowLetter()
end

function UIMail:Send()
    local parts = self.parts
    local receiver, subject, content = parts.receiver:Value(), parts.subject:Value(), parts.content:Value()
    if receiver == "" or content == "" then return Host.UIManager.PushScreenTip("請寫上收件人和內容") end
    if subject == "" then subject = "無題" end
    if Mail():SendMail(receiver, subject, content) then
        Host.UIManager.PushScreenTip("信已寄給" .. receiver)
        self.composing = false
        for _, input in ipairs({parts.receiver, parts.subject, parts.content}) do input:SetValue("") end
        self:ShowLetter()
    end
end

function UIMail:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    if self.rows[name] then return self:Choose(self.rows[name]) end
    if name == "Take" and self.chosen then return Mail():RequestPullDownMail(self.chosen) end
    if name == "TakeAll" then return Mail():RequestAllAttach() end
    if name == "Delete" and self.chosen then
        Mail():RequestDeleteMail(self.chosen)
        self.chosen = nil
        return self:ShowLetter()
    end
    if name == "Write" or name == "Cancel" then
        self.composing = name == "Write"
        return self:ShowLetter()
    end
    if name == "Send" then return self:Send() end
end
