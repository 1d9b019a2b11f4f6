#include "chat/TextFilterManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <optional>

#include "assets/library/Singletons.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "core/defines/ClientConfig.h"
#include "data/TabFileEx.h"
#include "engine/scene/Random.h"
#include "engine/web/WebRequest.h"
#include "lua/LuaScriptMgr.h"
#include "world/player/Player.h"

/// The script object "LuaTextFilter", which may take the moderation requests over.
class ITextFilter final : public LuaInterface {
public:
    int32_t RequestFilter(const std::string& userId, const std::string& text,
                          const TextFilterCallback& completeFunc) const {
        return Call<int32_t>(__func__, userId, text, completeFunc);
    }
    void CancelRequestFilter(int32_t requestId) const { Call(__func__, requestId); }
};

namespace {

constexpr char32_t kBadByte = 0x110000;  // a byte that starts no character
/// The characters as the words see them: each of Unicode, and each byte that starts none.
constexpr size_t kUnits = kBadByte + 256;
constexpr int32_t kSuccessCode = 1100;
constexpr float kRequestTimeOut = 1;
constexpr int32_t kContextsPerBatch = 3;
constexpr size_t kFirstCharacters = 3800;
constexpr char32_t kPlaneSize = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr std::string_view kWordMask = "**";
constexpr std::string_view kLetterMask = "*";
constexpr std::string_view kPatternMask = "**";
constexpr std::string_view kContactMask = "%*&#";
constexpr std::string_view kRejectedText = "#&*%";
constexpr std::string_view kUnknownUser = "unknowuser";
constexpr std::string_view kContentType = "application/json;charset=UTF-8";

struct Character {
    char32_t code = kBadByte;
    uint32_t size = 1;
};

/// The character at byte `i`; a malformed sequence is one bad byte.
Character CharacterAt(std::string_view text, size_t i) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) return {lead, 1};
    uint32_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (size == 0 || lead > 0xF4 || i + size > text.size()) return {};
    char32_t code = lead & (0x7F >> size);
    for (uint32_t k = 1; k < size; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[size] || code > kLastCharacter) return {};
    return {code, size};
}

/// A character of a word, or a byte that starts none, which stands for itself.
char32_t UnitOf(std::string_view text, size_t i, Character at) {
    return at.code == kBadByte ? kBadByte + static_cast<uint8_t>(text[i]) : at.code;
}

/// The edges of the tree of words, each from a node by a character to a node, in one table of open addressing: a
/// step costs one look-up, mostly of one slot, however many characters lead on from the node.
class EdgeTable {
public:
    EdgeTable() { Clear(); }

    /// The node that `unit` leads to from `node`, or -1.
    int32_t Find(int32_t node, char32_t unit) const {
        for (size_t slot = SlotOf(node, unit);; slot = (slot + 1) & mMask) {
            const Edge& edge = mEdges[slot];
            if (edge.node == node && edge.unit == unit) return edge.next;
            if (edge.next < 0) return -1;
        }
    }
    void Add(int32_t node, char32_t unit, int32_t next) {
        // At most half full, so that a character that leads nowhere is told in a slot or two.
        if ((mCount + 1) * 2 > mEdges.size()) {
            std::vector<Edge> edges(mEdges.size() * 2);
            std::swap(edges, mEdges);
            mMask = mEdges.size() - 1;
            --mShift;
            for (const Edge& edge : edges)
                if (edge.next >= 0) Place(edge);
        }
        Place({node, unit, next});
        ++mCount;
    }
    void Clear() {
        // A smaller list that loads later gives back the room of a larger one.
        mEdges = std::vector<Edge>(kFirstSlots);
        mMask = kFirstSlots - 1;
        mShift = 64 - std::countr_zero(kFirstSlots);
        mCount = 0;
    }

private:
    static constexpr size_t kFirstSlots = 64;

    struct Edge {
        int32_t node = -1;
        char32_t unit = 0;
        int32_t next = -1;
    };

    /// The high bits of one product, which all bits of the node and the character move.
    size_t SlotOf(int32_t node, char32_t unit) const {
        const uint64_t key = static_cast<uint64_t>(node) << 21 | unit;
        return static_cast<size_t>(key * 0x9E3779B97F4A7C15u >> mShift);
    }

    void Place(const Edge& edge) {
        size_t slot = SlotOf(edge.node, edge.unit);
        while (mEdges[slot].next >= 0) slot = (slot + 1) & mMask;
        mEdges[slot] = edge;
    }

    std::vector<Edge> mEdges;
    size_t mMask = 0;
    int32_t mShift = 0;
    size_t mCount = 0;
};

/// Where a word of the list starts in a text: its byte length, and whether it is one character.
struct WordHit {
    size_t size = 0;
    bool isLetter = false;
};

/// The words as a tree by character, the patterns and the builder: one set for the process. Each first character
/// has its own root, so a position of a text costs only the words that begin with its character, and finding them
/// costs one step a character of the longest that could fit.
struct LocalFilter {
    static constexpr uint32_t kNoWord = UINT32_MAX;

    /// What a walk needs of a place in the tree: the load order of the earliest copy of the word that ends there,
    /// if one does, and whether any character leads on.
    struct WordNode {
        uint32_t earliest = kNoWord;
        bool leadsOn = false;
    };

    /// Roots of characters of the basic plane are found through `planeIndex`; the others through `otherIndex`.
    std::vector<int32_t> planeIndex = std::vector<int32_t>(kPlaneSize, -1);
    Dictionary<char32_t, int32_t> otherIndex;
    std::vector<WordNode> chatFilter;
    EdgeTable edges;
    /// The load orders of the later copies of words that the list holds more than once, earliest first.
    Dictionary<int32_t, std::vector<uint32_t>> laterCopies;
    uint32_t nextOrder = 0;
    List<Ref<FilterRegex>> _chatFilterRegexList;
    /// By character, a byte that starts none included, whether some pattern's hit may begin with it.
    std::vector<bool> patternFirsts = std::vector<bool>(kUnits);
    std::string _filterBuilder;

    LocalFilter() { chatFilter.reserve(kFirstCharacters); }

    int32_t RootOf(char32_t first) const {
        return first < kPlaneSize ? planeIndex[first] : otherIndex.GetOr(first, -1);
    }
    int32_t AddRoot(char32_t first) {
        const auto index = static_cast<int32_t>(chatFilter.size());
        if (first < kPlaneSize)
            planeIndex[first] = index;
        else
            otherIndex.Set(first, index);
        chatFilter.emplace_back();
        return index;
    }
    int32_t AddNext(int32_t node, char32_t unit) {
        const auto index = static_cast<int32_t>(chatFilter.size());
        edges.Add(node, unit, index);
        chatFilter[node].leadsOn = true;
        chatFilter.emplace_back();
        return index;
    }
    /// Loading a list replaces the whole of the one before.
    void Clear() {
        std::fill(planeIndex.begin(), planeIndex.end(), -1);
        otherIndex.Clear();
        chatFilter.clear();
        edges.Clear();
        laterCopies.Clear();
        nextOrder = 0;
        _chatFilterRegexList.Clear();
        patternFirsts.assign(kUnits, false);
    }

    void AddWord(std::string_view entry) {
        const Character first = CharacterAt(entry, 0);
        const char32_t firstUnit = UnitOf(entry, 0, first);
        int32_t node = RootOf(firstUnit);
        if (node < 0) node = AddRoot(firstUnit);
        for (size_t i = first.size; i < entry.size();) {
            const Character at = CharacterAt(entry, i);
            const char32_t unit = UnitOf(entry, i, at);
            const int32_t next = chatFilter[node].leadsOn ? edges.Find(node, unit) : -1;
            node = next >= 0 ? next : AddNext(node, unit);
            i += at.size;
        }
        if (chatFilter[node].earliest == kNoWord)
            chatFilter[node].earliest = nextOrder;
        else
            laterCopies.GetOrAdd(node).push_back(nextOrder);
        ++nextOrder;
    }
    /// Takes out the earliest copy of the word, when the list holds it.
    void RemoveWord(std::string_view entry) {
        int32_t node = -1;
        for (size_t i = 0; i < entry.size();) {
            const Character at = CharacterAt(entry, i);
            const char32_t unit = UnitOf(entry, i, at);
            node = node < 0 ? RootOf(unit) : edges.Find(node, unit);
            if (node < 0) return;
            i += at.size;
        }
        std::vector<uint32_t>* later = laterCopies.Find(node);
        if (!later) {
            chatFilter[node].earliest = kNoWord;
            return;
        }
        chatFilter[node].earliest = later->front();
        later->erase(later->begin());
        if (later->empty()) laterCopies.Remove(node);
    }
    size_t WordCount() const {
        size_t count = 0;
        for (const WordNode& node : chatFilter) count += node.earliest != kNoWord;
        for (const auto& [node, later] : laterCopies) count += later.size();
        return count;
    }

    /// The first word in load order that starts at byte `i`, whose character is `at`; with `any`, the first found.
    [[gnu::always_inline]] std::optional<WordHit> WordAt(std::string_view text, size_t i, Character at,
                                                         bool any = false) const {
        int32_t node = RootOf(UnitOf(text, i, at));
        if (node < 0) return std::nullopt;
        std::optional<WordHit> hit;
        uint32_t order = kNoWord;
        size_t end = i + at.size;
        for (bool isLetter = true;; isLetter = false) {
            const WordNode& place = chatFilter[node];
            if (place.earliest < order) {
                order = place.earliest;
                hit = WordHit{end - i, isLetter};
                if (any) break;
            }
            if (!place.leadsOn || end >= text.size()) break;
            const Character next = CharacterAt(text, end);
            node = edges.Find(node, UnitOf(text, end, next));
            if (node < 0) break;
            end += next.size;
        }
        return hit;
    }

    void AddPattern(std::string_view entry) {
        const Ref<FilterRegex> pattern = New<FilterRegex>(entry);
        _chatFilterRegexList.Add(pattern);
        MarkFirstCharacters(*pattern);
    }
    /// Marks the characters that a hit of the pattern may begin with.
    void MarkFirstCharacters(const FilterRegex& pattern) {
        for (const Ref<RegexDataBase>& element : pattern.mRegexList) {
            if (element->MatchMode == eRegexMatchMode::Equal) {
                const std::string& chars = element.Cast<RegexEqual>()->Chars;
                patternFirsts[UnitOf(chars, 0, CharacterAt(chars, 0))] = true;
                return;
            }
            const Ref<RegexMatchOnce> members = element.Cast<RegexMatchOnce>();
            for (const char32_t c : members->Chars) patternFirsts[c] = true;
            for (const CharRange& range : members->CharRangeList)
                for (char32_t c = range.Min; c <= range.Max; ++c) patternFirsts[c] = true;
            // A run may take nothing, and leave the hit to begin with what follows it.
            if (element->MatchMode == eRegexMatchMode::MatchOnce) return;
        }
    }

    /// Writes `text` from `start` to `end` with its pattern hits masked, where none begins before `from`.
    void PatternPass(std::string_view text, size_t start, size_t from, size_t end) {
        size_t unwritten = start;
        for (size_t p = from; p < end;) {
            const Character at = CharacterAt(text, p);
            const size_t hit = patternFirsts[UnitOf(text, p, at)] ? PatternHit(text, p, end) : 0;
            if (hit == 0) {
                p += at.size;
                continue;
            }
            _filterBuilder.append(text.substr(unwritten, p - unwritten)).append(kPatternMask);
            p += hit;
            unwritten = p;
        }
        _filterBuilder.append(text.substr(unwritten, end - unwritten));
    }

    /// The bytes that a pattern hits at byte `offset`, whose character is `at`, within `end`; 0 for none.
    size_t PatternHitAt(std::string_view text, size_t offset, Character at, size_t end) const {
        return patternFirsts[UnitOf(text, offset, at)] ? PatternHit(text, offset, end) : 0;
    }
    size_t PatternHit(std::string_view text, size_t offset, size_t end) const {
        for (const Ref<FilterRegex>& pattern : _chatFilterRegexList)
            if (const size_t matched = pattern->Match(text, offset, end)) return matched;
        return 0;
    }
};

LocalFilter& Filter() { return Immortal<LocalFilter>(); }

bool IsForbiddenCharacter(char32_t c) {
    const bool isControl = (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F);
    const bool isSurrogate = c >= 0xD800 && c <= 0xDFFF;
    // Beyond the basic plane a character would travel as a surrogate pair, which is refused too.
    return isControl || isSurrogate || c == 0xFFFE || c == 0xFFFF || c >= kPlaneSize;
}

bool IsSameKind(char32_t a, char32_t b) {
    const auto within = [&](char32_t low, char32_t high) { return a >= low && a <= high && b >= low && b <= high; };
    return within('0', '9') || within('a', 'z') || within('A', 'Z');
}

void ReadClass(std::u32string_view members, RegexMatchOnce& element) {
    for (size_t j = 0; j < members.size();) {
        if (j + 2 < members.size() && members[j + 1] == '-' && IsSameKind(members[j], members[j + 2])) {
            const auto [low, high] = std::minmax(members[j], members[j + 2]);
            element.CharRangeList.Add({low, high});
            j += 3;
        } else {
            element.Chars.push_back(members[j++]);
        }
    }
}

std::string_view Trimmed(std::string_view text) { return Text::Trim(text); }

/// The characters of an entry as the words see them, a byte that starts none standing for itself.
std::u32string UnitsOf(std::string_view entry) {
    std::u32string units;
    for (size_t i = 0; i < entry.size();) {
        const Character at = CharacterAt(entry, i);
        units.push_back(UnitOf(entry, i, at));
        i += at.size;
    }
    return units;
}

}  // namespace

void TextContext::ClearAllData() {
    RequestId = 0;
    UserId.clear();
    Text.clear();
    mCompleteFunc = {};
    mStrBuilder.clear();
    mContactList.Clear();
}

size_t RegexEqual::Match(std::string_view text, size_t offset, size_t end) const {
    if (Chars.size() > end - offset || text.compare(offset, Chars.size(), Chars) != 0) return 0;
    // The same bytes may still end inside a character of the text, as a broken entry's last byte would: that is no
    // hit, or the mask would leave the rest of the character behind it.
    size_t at = offset;
    while (at < offset + Chars.size()) at += CharacterAt(text, at).size;
    return at == offset + Chars.size() ? Chars.size() : 0;
}

bool RegexMatchOnce::IsInRange(char32_t c) const {
    for (const CharRange& range : CharRangeList)
        if (c >= range.Min && c <= range.Max) return true;
    return false;
}

size_t RegexMatchOnce::Match(std::string_view text, size_t offset, size_t end) const {
    if (offset >= end) return 0;
    const Character next = CharacterAt(text, offset);
    return offset + next.size <= end && IsMember(UnitOf(text, offset, next)) ? next.size : 0;
}

size_t RegexMatchAll::Match(std::string_view text, size_t offset, size_t end) const {
    size_t at = offset;
    while (const size_t taken = RegexMatchOnce::Match(text, at, end)) at += taken;
    return at - offset;
}

FilterRegex::FilterRegex(std::string_view pattern) {
    constexpr size_t kNone = std::string_view::npos;
    size_t open = kNone;
    size_t lastEnd = 0;
    const auto addLiteral = [&](size_t end) {
        if (end <= lastEnd) return;
        const Ref<RegexEqual> literal = New<RegexEqual>();
        literal->Chars = pattern.substr(lastEnd, end - lastEnd);
        mRegexList.Add(literal);
    };
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '[') {
            open = i++;
            continue;
        }
        if (c != ']') {
            i += CharacterAt(pattern, i).size;
            continue;
        }
        if (open == kNone || i == open + 1) {
            open = kNone;
            ++i;
            continue;
        }
        addLiteral(open);
        const bool repeats = i + 1 < pattern.size() && pattern[i + 1] == '+';
        const Ref<RegexMatchOnce> element = repeats ? New<RegexMatchAll>() : New<RegexMatchOnce>();
        ReadClass(UnitsOf(pattern.substr(open + 1, i - open - 1)), *element);
        mRegexList.Add(element);
        lastEnd = i = repeats ? i + 2 : i + 1;
        open = kNone;
    }
    addLiteral(pattern.size());
}

size_t FilterRegex::Match(std::string_view text, size_t offset, size_t end) const {
    size_t at = offset;
    for (const Ref<RegexDataBase>& element : mRegexList) {
        const size_t taken = element->Match(text, at, end);
        if (taken == 0 && element->MatchMode != eRegexMatchMode::MatchAll) return 0;
        at += taken;
    }
    return at - offset;
}

// ---- The local filter

std::string TextFilterManager::GetFilterString(std::string_view text) { return std::string(FilteredView(text)); }

std::string_view TextFilterManager::FilteredView(std::string_view text) {
    if (text.empty()) return text;
    LocalFilter& filter = Filter();
    filter._filterBuilder.clear();
    size_t lastHitEnd = 0;
    // The first place since the last hit where a pattern may hit: the pattern pass need not look before it.
    size_t patternFrom = text.size();
    for (size_t i = 0; i < text.size();) {
        const Character at = CharacterAt(text, i);
        const std::optional<WordHit> hit = filter.WordAt(text, i, at);
        if (!hit) {
            if (patternFrom == text.size() && filter.patternFirsts[UnitOf(text, i, at)]) patternFrom = i;
            i += at.size;
            continue;
        }
        filter.PatternPass(text, lastHitEnd, std::min(patternFrom, i), i);
        filter._filterBuilder.append(hit->isLetter ? kLetterMask : kWordMask);
        i += hit->size;
        lastHitEnd = i;
        patternFrom = text.size();
    }
    filter.PatternPass(text, lastHitEnd, patternFrom, text.size());
    return filter._filterBuilder;
}

bool TextFilterManager::StringIsInFilter(std::string_view text) {
    const LocalFilter& filter = Filter();
    for (size_t i = 0; i < text.size();) {
        const Character at = CharacterAt(text, i);
        if (IsForbiddenCharacter(at.code) || filter.WordAt(text, i, at, true)) return true;
        if (filter.PatternHitAt(text, i, at, text.size()) > 0) return true;
        i += at.size;
    }
    return false;
}

bool TextFilterManager::StringIsInRegex(std::string_view text, int32_t offset, int32_t count) {
    if (offset < 0 || count <= 0 || static_cast<size_t>(offset) >= text.size()) return false;
    const size_t end = std::min(text.size(), static_cast<size_t>(offset) + static_cast<size_t>(count));
    const auto at = static_cast<size_t>(offset);
    return Filter().PatternHitAt(text, at, CharacterAt(text, at), end) > 0;
}

void TextFilterManager::LoadFilter(std::string_view, ByteView data) {
    Filter().Clear();
    const TabFileEx table(data);
    // The table has no header: its first line is a word too.
    for (int32_t row = 1; row <= table.rows(); ++row) AddTextFilter(table.GetString(row, 1));
}

void TextFilterManager::AddTextFilter(std::string_view filter) {
    const std::string_view entry = Trimmed(filter);
    if (entry.empty()) return;
    if (IsRegexString(entry))
        Filter().AddPattern(entry);
    else
        Filter().AddWord(entry);
}

void TextFilterManager::RemoveTextFilter(std::string_view filter) {
    const std::string_view entry = Trimmed(filter);
    if (entry.empty()) return;
    Filter().RemoveWord(entry);
}

int32_t TextFilterManager::WordCount() { return static_cast<int32_t>(Filter().WordCount()); }

int32_t TextFilterManager::PatternCount() { return Filter()._chatFilterRegexList.Count(); }

bool TextFilterManager::IsRegexString(std::string_view filter) {
    constexpr size_t kNone = std::string_view::npos;
    size_t open = kNone;
    for (size_t i = 0; i < filter.size(); ++i) {
        if (filter[i] == '[') open = i;
        if (filter[i] != ']') continue;
        if (open != kNone && i > open + 1) return true;
        open = kNone;
    }
    return false;
}

// ---- Moderation

TextFilterManager::TextFilterManager() {
    const nlohmann::json& edition = ClientConfig::Section("edition");
    if (const auto urls = edition.find("textFilterUrls"); urls != edition.end() && urls->is_array())
        for (const nlohmann::json& url : *urls)
            if (url.is_string()) FilterUrls.Add(url.get<std::string>());
    if (const auto key = edition.find("textFilterAccessKey"); key != edition.end() && key->is_string())
        AccessKey = key->get<std::string>();
    CSPool<TextContext>::GetInstance().CreateReleasePlan(kContextsPerBatch, 0);
}

int32_t TextFilterManager::RequestFilterSelf(const std::string& text, TextFilterCallback completeFunc) {
    std::string userId = std::to_string(Player::me()->RoleId);
    if (userId.empty()) userId = kUnknownUser;
    return RequestFilter(userId, text, std::move(completeFunc));
}

int32_t TextFilterManager::RequestFilter(const std::string& userId, const std::string& text,
                                         TextFilterCallback completeFunc) {
    if (UseLuaFilter) {
        if (const Ref<ITextFilter> filter = LuaFilter()) return filter->RequestFilter(userId, text, completeFunc);
        Log::Error("There is no script object LuaTextFilter; the client's own filter answers");
    }
    const Ref<TextContext> context = CSPool<TextContext>::GetInstance().Spawn();
    context->RequestId = ++mIdIndex;
    context->UserId = userId;
    context->Text = text;
    context->mCompleteFunc = std::move(completeFunc);
    mRequsetDic.Add(context->RequestId, context);
    if (mRequstCount < SameTimeRequestMaxCount) {
        ++mRequstCount;
        ZebPack::RoutineProcessor::Instance().StartRoutine(RunRequests(context));
    } else {
        mFilterQueue.Enqueue(context->RequestId);
    }
    return context->RequestId;
}

void TextFilterManager::CancelRequestFilter(int32_t requestId) {
    if (UseLuaFilter) {
        if (const Ref<ITextFilter> filter = LuaFilter()) return filter->CancelRequestFilter(requestId);
    }
    if (const Ref<TextContext> context = mRequsetDic.GetOr(requestId)) Forget(context);
}

Ref<ITextFilter> TextFilterManager::LuaFilter() {
    if (!mLuaFilter) mLuaFilter = LuaScriptMgr::GetLuaMember<ITextFilter>("LuaTextFilter");
    return mLuaFilter;
}

Routine TextFilterManager::RunRequests(Ref<TextContext> context) {
    while (context) {
        co_await Moderate(context);
        context = nullptr;
        while (!context && !mFilterQueue.IsEmpty()) context = mRequsetDic.GetOr(mFilterQueue.Dequeue());
    }
    --mRequstCount;
}

Routine TextFilterManager::Moderate(Ref<TextContext> context) {
    const int32_t id = context->RequestId;
    if (!EnableRemoteTextFilter || AccessKey.empty() || FilterUrls.IsEmpty()) {
        co_await NextFrame();
        if (context->RequestId == id) AnswerLocally(*context);
        co_return;
    }
    const std::string& url = FilterUrls[Random::Range(0, FilterUrls.Count())];
    const Ref<WebRequest> request = WebRequest::Post(url, RequestBody(*context), std::string(kContentType));
    request->SetTimeOut(kRequestTimeOut);
    request->RequireSecureAddresses();
    // The request carries the access key.
    request->StayOnHost();
    request->SetMaxBytes(kMostAnswerBytes);
    request->SetParser([](const Bytes& body) -> std::any { return ReadAnswer(AsText(body)); });
    request->Send();
    co_await request->End();
    if (context->RequestId != id) co_return;
    if (!request->Succeeded()) {
        Log::Warning("request filter text error:{0},only use chatfilter.text to filter", request->Error());
        AnswerLocally(*context);
        co_return;
    }
    const auto& answer = std::any_cast<const ModerationAnswer&>(request->Parsed());
    if (!answer.error.empty()) {
        Log::Warning("The moderation service's answer could not be read: {0}", answer.error);
        AnswerLocally(*context);
        co_return;
    }
    Answer(*context, ResultOf(*context, answer));
}

void TextFilterManager::Answer(TextContext& context, const std::string& text) {
    const int32_t id = context.RequestId;
    const TextFilterCallback callback = context.mCompleteFunc;
    Forget(&context);
    if (callback) Guarded("The answer of a text filter request", [&] { callback(id, text); });
}

void TextFilterManager::Forget(const Ref<TextContext>& context) {
    mRequsetDic.Remove(context->RequestId);
    CSPool<TextContext>::GetInstance().Despawn(context);
}

std::string TextFilterManager::RequestBody(const TextContext& context) const {
    nlohmann::ordered_json body;
    body["accessKey"] = AccessKey;
    body["appId"] = "default";
    body["eventId"] = "groupChat";
    body["type"] = "DEFAULT";
    body["data"]["text"] = context.Text;
    body["data"]["tokenId"] = context.UserId;
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

/// A text of the answer, within the bound of its texts.
std::string BoundedText(const nlohmann::json& value, std::string_view name) {
    std::string text = value.get<std::string>();
    if (text.size() > TextFilterManager::kMostTextBytes)
        throw FormatError(Format("\"{0}\" is longer than {1} bytes", name, TextFilterManager::kMostTextBytes));
    return text;
}

void ReadContacts(const nlohmann::json& found, ModerationAnswer& read) {
    if (!found.is_array()) throw FormatError("\"contactResult\" is no list");
    if (std::ssize(found) > TextFilterManager::kMostContacts)
        throw FormatError(Format("more than {0} contact strings", TextFilterManager::kMostContacts));
    read.hasContacts = true;
    for (const nlohmann::json& contact : found)
        if (std::string text = BoundedText(contact.at("contactString"), "contactString"); !text.empty())
            read.contacts.Add(std::move(text));
}

}  // namespace

ModerationAnswer TextFilterManager::ReadAnswer(std::string_view response) {
    ModerationAnswer read;
    try {
        const nlohmann::json answer = nlohmann::json::parse(response);
        const nlohmann::json& code = answer.at("code");
        if (!code.is_number_integer()) throw FormatError("\"code\" is no whole number");
        read.code = code.get<int64_t>();
        if (read.code != kSuccessCode) return read;
        read.riskLevel = BoundedText(answer.at("riskLevel"), "riskLevel");
        const auto aux = answer.find("auxInfo");
        // A null stands for a member left out.
        if (aux == answer.end() || aux->is_null()) return read;
        if (!aux->is_object()) throw FormatError("\"auxInfo\" is no object");
        if (const auto contacts = aux->find("contactResult"); contacts != aux->end() && !contacts->is_null())
            ReadContacts(*contacts, read);
        if (const auto filtered = aux->find("filteredText"); filtered != aux->end())
            read.filteredText = BoundedText(*filtered, "filteredText");
    } catch (const std::exception& error) {
        read = {};
        read.error = Format("{0}; the answer: {1}", Text::Excerpt(error.what()), Text::Excerpt(response));
    }
    return read;
}

std::string TextFilterManager::ResultOf(const TextContext& context, const ModerationAnswer& answer) {
    if (answer.code != kSuccessCode) {
        // The answer may quote the player's text, which stays out of the log.
        Log::Warning("filter text from server error.\ncode {0}", answer.code);
        return GetFilterString(context.Text);
    }
    const auto masked = [&](const std::string& text) {
        return answer.hasContacts ? MaskContacts(text, answer.contacts) : text;
    };
    if (answer.riskLevel == "PASS") return masked(context.Text);
    if (answer.riskLevel == "REVIEW") return GetFilterString(masked(context.Text));
    if (answer.riskLevel == "REJECT")
        return answer.filteredText ? masked(*answer.filteredText) : std::string(kRejectedText);
    return GetFilterString(context.Text);
}

std::string TextFilterManager::MaskContacts(std::string_view text, const List<std::string>& contacts) {
    std::string masked;
    masked.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto starts = [&](const std::string& contact) { return text.substr(i).starts_with(contact); };
        const auto found = std::find_if(contacts.begin(), contacts.end(), starts);
        if (found != contacts.end()) {
            masked.append(kContactMask);
            i += found->size();
        } else {
            const uint32_t size = CharacterAt(text, i).size;
            masked.append(text.substr(i, size));
            i += size;
        }
    }
    return masked;
}
