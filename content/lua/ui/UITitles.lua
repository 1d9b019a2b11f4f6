-- The titles that can be earned, and the player's portrait in each of the frames, with a photo of the player's own.
UITitles = Class()

local function AllTitles()
    local titles = {}
    for _, genre in pairs(Host.TitleSetting.GetTitleGenre()) do
        for _, title in pairs(genre.dicTitleDetailType) do
            for _, level in pairs(title.dicTitleLevel) do table.insert(titles, level) end
        end
    end
    table.sort(titles, function(a, b) return a.mDisplayWeight < b.mDisplayWeight end)
    return titles
end

function UITitles:OpenWindow(parts)
    self.parts = parts
    self:ListTitles()

    local player = Host.Player.me()
    self.portrait = Host.LuaHelper.GetComponent(parts.portrait, "UIHeadPortraitReviewItem")
    self.portrait:SetHeadPortrait(player.npc)
    self.frames = Host.HeadPortraitMgr.Instance():GetAllHeadFrame()
    self:TryFrame(1)
end

function UITitles:ListTitles()
    local layout = Host.LuaHelper.GetComponent(self.parts.rows, "WidgetGrid")
    local original = self.parts.rows:Find("Row")
    for _, title in ipairs(AllTitles()) do
        local row = layout:AddChildFromTemplate(original, title.szTitleName)
        local entry = Host.LuaHelper.GetComponent(row, "UIHUDTitleItem")
        entry:SetItem(title)
        entry.mTitleItem:SetHudTitle(title)
        Host.LuaHelper.GetLabel(row:Find("Description")):SetText(title.szTitleDesc)
    end
    original:SetActive(false)
    layout:Arrange()
end

function UITitles:TryFrame(index)
    local frame = self.frames[index]
    self.frameIndex = index
    self.portrait:SetReviewHeadFrame(frame.HeadFrameId)
    self.parts.frameName:SetText(frame.FrameName .. (frame:IsUsing() and "（使用中）" or ""))
end

function UITitles:OnClickEvent(button)
    local name = button and button:Name()
    if name == "ChangePhoto" then return self:ChoosePhoto() end
    if name == "SavePhoto" then return self:SavePhoto() end
    self:TryFrame(self.frameIndex % #self.frames + 1)
end

-- A photo of the player's own: the one chosen on the device is cut round and sent to be reviewed, and the portrait
-- that passed can be kept in the device's album.
local kPortraitSide = 64

local function MyPortraitId()
    local data = Host.HeadPortraitMgr.Instance():GetPortraitData(Host.Player.me():GetPlayerName())
    return data and data.UUID or ""
end

function UITitles:ChoosePhoto()
    UITitles.choosing = self
    Host.NtModule.OnSelectPhoto()
end

-- The host answers only when a photo was chosen.
Host.NtModule.AddOnPhotoSelected(function(path)
    local window = UITitles.choosing
    UITitles.choosing = nil
    if window and Host.IsAlive(window.parts.sceneObject) then window:UsePhoto(path) end
end)

-- The photo is read on a worker, so that a large one does not hold up the frames.
function UITitles:UsePhoto(path)
    Host.HeadPortraitMgr.LoadPhoto(path, function(photo) self:SendPhoto(photo) end)
end

function UITitles:SendPhoto(photo)
    if not photo then return Host.UIManager.PushScreenTip("無法讀取這張照片") end
    local info = Host.HeadPortraitProcessInfo()
    info.OrgTex = photo
    info.MaskTex = Host.Texture.BuiltIn("dot")
    info.CenterPosX = photo:Width() // 2
    info.CenterPosY = photo:Height() // 2
    info.Width, info.Height = kPortraitSide, kPortraitSide
    local scale = kPortraitSide / math.min(photo:Width(), photo:Height())
    info.Scale = Host.Vector2(scale, scale)
    local upload = Host.HeadPortraitUploadData()
    upload.Bytes = Host.HeadPortraitMgr.ProcessHeadPortrait(info):EncodePng()
    upload.FileName = "portrait.png"
    upload.Fields = {uuid = MyPortraitId()}
    upload.UploadCompleteFunc = function(succeeded)
        Host.UIManager.PushScreenTip(succeeded and "新頭像已送審" or "頭像上傳失敗")
    end
    Host.HeadPortraitMgr.Instance():UploadPhoto(upload)
end

function UITitles:SavePhoto()
    local portraits = Host.HeadPortraitMgr.Instance()
    if portraits:MyPortraitVersion() == 0 then return Host.UIManager.PushScreenTip("還沒有自己的頭像") end
    if not Host.NtModule.canSavePhoto() then return Host.UIManager.PushScreenTip("無法存入相簿") end
    Host.NtModule.OnSavePhoto(Host.HeadPortraitMgr.GetPortraitSavePath(MyPortraitId()))
    Host.UIManager.PushScreenTip("頭像已存入相簿")
end
