-- The music player's window: songs found at the music service, the play list, and the song that plays into the voice
-- channel, with its buttons. It shows what the player holds and refreshes on its events.
UIMusic = Class()

local State = Host.eMusicPlayState
local kSearchType = 1
local kPageSize = 30
local kStateTexts = {
    [State.Idle] = "未播放", [State.WaitDownload] = "下載中…", [State.Playing] = "播放中", [State.Pause] = "已暫停",
}

local function Player() return Host.MusicMgr.Instance() end

local function Length(milliseconds)
    local seconds = milliseconds // 1000
    return string.format("%d:%02d", seconds // 60, seconds % 60)
end

local function Detail(music)
    if music.Album == "" then return music.Artist end
    return music.Artist .. " · " .. music.Album
end

function UIMusic:OpenWindow(parts)
    self.parts, self.stops = parts, {}
    self.resultGrid = Host.LuaHelper.GetComponent(parts.results, "WidgetGrid")
    self.listGrid = Host.LuaHelper.GetComponent(parts.list, "WidgetGrid")
    local listen = function(event, kind, show)
        table.insert(self.stops, Events.Listen(event, kind, function() show(self) end))
    end
    listen("Key_MusicSearchResult", "CallBack", UIMusic.ShowResults)
    listen("Key_MusicPlayListUpdated", "CallBack", UIMusic.ShowPlayList)
    listen("Key_VoiceMusicPlayState", "IntCallBack", UIMusic.ShowPlaying)
    self:ShowResults()
    self:ShowPlayList()
end

function UIMusic:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIMusic:ShowResults()
    local songs = Player().LastSearchMusics
    self.found = songs or {}
    self.resultGrid:ShowChildren(false)
    for number, music in ipairs(self.found) do
        local row = self.resultGrid:AddChildFromTemplate(self.parts.song, "song_" .. music.MusicId)
        row:SetSiblingIndex(number - 1)
        Host.LuaHelper.GetLabel(row:Find("Title")):SetText(music.MusicName)
        Host.LuaHelper.GetLabel(row:Find("Detail")):SetText(Detail(music))
        Host.LuaHelper.GetLabel(row:Find("Length")):SetText(Length(music.Duration))
    end
    self.resultGrid:Arrange()
    local searched = self.searched ~= nil
    self.parts.found:Owner():SetActive(#self.found == 0)
    if not songs and searched then
        self.parts.found:SetText("搜尋失敗，請稍後再試。")
    elseif searched then
        self.parts.found:SetText("沒有找到「" .. self.searched .. "」的歌。")
    end
end

function UIMusic:ShowPlayList()
    local player = Player()
    local current = player.CurPlayMusic
    local songs = player.MusicPlayList
    self.listGrid:ShowChildren(false)
    for number, music in ipairs(songs) do
        local row = self.listGrid:AddChildFromTemplate(self.parts.listed, "listed_" .. music.MusicId)
        row:SetSiblingIndex(number - 1)
        local isCurrent = current ~= nil and current.MusicId == music.MusicId
        Host.LuaHelper.GetLabel(row:Find("Mark")):SetText(isCurrent and "♪" or tostring(number))
        Host.LuaHelper.GetLabel(row:Find("Title")):SetText(music.MusicName)
        Host.LuaHelper.GetLabel(row:Find("Detail")):SetText(Detail(music))
        Host.LuaHelper.GetSprite(row):SetSpriteName(isCurrent and "row_on" or "row")
    end
    self.listGrid:Arrange()
    self.parts.unlisted:Owner():SetActive(#songs == 0)
    self.parts.count:SetText(#songs .. " / " .. Host.MusicMgr.PlayListMaxCount)
    self:ShowPlaying()
end

function UIMusic:ShowPlaying()
    local player = Player()
    local current = player.CurPlayMusic
    self.parts.title:SetText(current and (current.MusicName .. "  —  " .. current.Artist) or "還沒有選歌")
    self.parts.state:SetText(kStateTexts[player.CurPlayState] or "")
    self.parts.toggle:SetText(player.CurPlayState == State.Playing and "暫停" or "播放")
    if self.shownCurrent ~= (current and current.MusicId) then
        self.shownCurrent = current and current.MusicId
        self:ShowPlayList()
    end
end

local function Find(songs, id)
    for _, music in ipairs(songs) do
        if music.MusicId == id then return music end
    end
end

function UIMusic:Add(music)
    local player = Player()
    if player:AddMusicToPlayList(music) then return Host.UIManager.PushScreenTip("已加入播放清單：" .. music.MusicName) end
    if player:IsMusicInPlayList(music.MusicId) then return Host.UIManager.PushScreenTip("這首歌已在清單裡") end
    Host.UIManager.PushScreenTip("播放清單已滿，最多" .. Host.MusicMgr.PlayListMaxCount .. "首")
end

function UIMusic:Toggle()
    local player = Player()
    if player.CurPlayState == State.Playing then return player:PauseMusic() end
    if player.CurPlayMusic then return player:PlayMusic(player.CurPlayMusic) end
    player:PlayNextMusic()
end

function UIMusic:OnClickEvent(clicked)
    local name, player = clicked:Name(), Player()
    if name == "Close" then return self.parts.agent:Close() end
    if name == "Find" then
        local text = self.parts.search:Value()
        if text == "" then return Host.UIManager.PushScreenTip("請輸入想搜尋的歌") end
        self.searched = text
        return player:Search(text, kSearchType, kPageSize, 0)
    end
    if name == "Prev" then return player:PlayPreMusic() end
    if name == "Next" then return player:PlayNextMusic() end
    if name == "Stop" then return player:StopMusic() end
    if name == "Toggle" then return self:Toggle() end

    local row = name
    if name == "Add" or name == "Up" or name == "Down" or name == "Remove" then row = clicked:Parent():Name() end
    local kind, id = string.match(row, "^(%a+)_(%d+)$")
    id = tonumber(id)
    if kind == "song" then
        local music = Find(self.found, id)
        if not music then return end
        if name == "Add" then return self:Add(music) end
        return player:PlayMusic(music)
    end
    if kind ~= "listed" then return end
    if name == "Up" then return player:MoveUpMusicInPlayList(id) end
    if name == "Down" then return player:MoveDownMusicInPlayList(id) end
    if name == "Remove" then return player:RemoveMusicFromPlayList(id) end
    local music = Find(player.MusicPlayList, id)
    if music then player:PlayMusic(music) end
end
