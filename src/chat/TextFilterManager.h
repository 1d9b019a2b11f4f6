#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Queue.h"
#include "core/CSPool.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "engine/scene/Routine.h"

class ITextFilter;

/// Told the request's id and the text to use in its place.
using TextFilterCallback = Callback<int32_t, std::string>;

/// One request to the moderation service.
class TextContext final : public Object, public IPoolObjectInterface {
public:
    int32_t RequestId = 0;
    std::string UserId;
    std::string Text;
    TextFilterCallback mCompleteFunc;
    std::string mStrBuilder;
    List<std::string> mContactList;

    void ClearAllData() override;
    void Destroy() override {}
};

/// What the client takes of a moderation answer. It is read on the request's own thread, and keeps no more than the
/// bounds of `TextFilterManager` allow.
struct ModerationAnswer {
    /// Why the answer could not be read, with a little of it; empty when it could.
    std::string error;
    int64_t code = 0;
    std::string riskLevel;
    bool hasContacts = false;
    List<std::string> contacts;
    std::optional<std::string> filteredText;
};

/// The ways in which one element of a pattern takes characters.
enum class eRegexMatchMode : int32_t { Equal, MatchOnce, MatchAll };

/// One element of a bracket pattern. Offsets and ends are byte positions of the UTF-8 text, on character
/// boundaries; the result is how many bytes the element took.
class RegexDataBase : public Object {
public:
    eRegexMatchMode MatchMode = eRegexMatchMode::Equal;

    virtual size_t Match(std::string_view /*text*/, size_t /*offset*/, size_t /*end*/) const { return 0; }
};

/// Exactly these characters.
class RegexEqual final : public RegexDataBase {
public:
    std::string Chars;

    RegexEqual() { MatchMode = eRegexMatchMode::Equal; }
    size_t Match(std::string_view text, size_t offset, size_t end) const override;
};

struct CharRange {
    char32_t Min = 0;
    char32_t Max = 0;
};

/// One character of a class: a member, or within one of the ranges.
class RegexMatchOnce : public RegexDataBase {
public:
    std::u32string Chars;
    List<CharRange> CharRangeList;

    RegexMatchOnce() { MatchMode = eRegexMatchMode::MatchOnce; }
    size_t Match(std::string_view text, size_t offset, size_t end) const override;
    virtual bool IsInRange(char32_t c) const;
    bool IsMember(char32_t c) const { return Chars.find(c) != Chars.npos || IsInRange(c); }
};

/// As many characters of a class as follow, none included.
class RegexMatchAll final : public RegexMatchOnce {
public:
    RegexMatchAll() { MatchMode = eRegexMatchMode::MatchAll; }
    size_t Match(std::string_view text, size_t offset, size_t end) const override;
};

/// A pattern of the word list: literal text with bracketed classes, "[0-9]" one character, "[0-9]+" a run.
class FilterRegex final : public Object {
public:
    List<Ref<RegexDataBase>> mRegexList;

    explicit FilterRegex(std::string_view pattern);
    /// The bytes matched from `offset`, not past `end`; 0 when the pattern fails.
    size_t Match(std::string_view text, size_t offset, size_t end) const;
};

/// Filters what players write: masks the words and patterns of the table "chatfilter", tells whether a text holds
/// anything forbidden, and has outgoing text moderated by the outside service, one request at a time.
class REFLECTED TextFilterManager final : public Singleton<TextFilterManager> {
public:
    /// The service's addresses and key are the edition's settings "textFilterUrls" and "textFilterAccessKey".
    List<std::string> FilterUrls;
    std::string AccessKey;
    int32_t SameTimeRequestMaxCount = 1;
    /// Without a key it is off whatever it says.
    bool EnableRemoteTextFilter = true;
    bool UseLuaFilter = false;

    TextFilterManager();

    // ---- The local filter, one for the process

    /// The text with every word masked by "**" ("*" for one character) and every pattern hit by "**".
    static std::string GetFilterString(std::string_view text);
    /// The same, as a view of the one shared builder, which lasts until the next filtering: for a caller that copies
    /// it at once, and allocates nothing.
    static std::string_view FilteredView(std::string_view text);
    /// Whether the text holds a forbidden character, a word or a pattern hit.
    static bool StringIsInFilter(std::string_view text);
    /// Whether a pattern matches at byte `offset`, within `count` bytes.
    static bool StringIsInRegex(std::string_view text, int32_t offset, int32_t count);
    static void LoadFilter(std::string_view config, ByteView data);
    static void AddTextFilter(std::string_view filter);
    static void RemoveTextFilter(std::string_view filter);
    static bool IsRegexString(std::string_view filter);
    /// What each line is held against: the words (a word listed twice counts twice) and the patterns.
    static int32_t WordCount();
    static int32_t PatternCount();

    // ---- Moderation

    /// In the own player's name. The callback runs in a later frame, at most once, and never once cancelled.
    int32_t RequestFilterSelf(const std::string& text, TextFilterCallback completeFunc);
    int32_t RequestFilter(const std::string& userId, const std::string& text, TextFilterCallback completeFunc);
    void CancelRequestFilter(int32_t requestId);
    /// The script object "LuaTextFilter"; empty when there is none.
    Ref<ITextFilter> LuaFilter();

    /// The most that an answer of the service may take: it moderates one line of chat.
    static constexpr int64_t kMostAnswerBytes = 16 << 10;
    /// The most that `filteredText`, a contact string or the risk level may take, and how many contact strings an
    /// answer may list. A chat line is far shorter.
    static constexpr size_t kMostTextBytes = 1024;
    static constexpr int32_t kMostContacts = 64;

    /// What an answer of the service says; one that cannot be read, or passes a bound, says only why. Touches nothing
    /// but its argument, so that it may run on any thread.
    static ModerationAnswer ReadAnswer(std::string_view response);
    /// The moderated text of a read answer to `context`.
    static std::string ResultOf(const TextContext& context, const ModerationAnswer& answer);
    /// The text with each of the contact strings replaced by "%*&#".
    static std::string MaskContacts(std::string_view text, const List<std::string>& contacts);
    /// The request body for the service.
    std::string RequestBody(const TextContext& context) const;

private:
    Routine RunRequests(Ref<TextContext> context);
    Routine Moderate(Ref<TextContext> context);
    void Answer(TextContext& context, const std::string& text);
    void AnswerLocally(TextContext& context) { Answer(context, GetFilterString(context.Text)); }
    void Forget(const Ref<TextContext>& context);

    Queue<int32_t> mFilterQueue;
    int32_t mIdIndex = 0;
    Dictionary<int32_t, Ref<TextContext>> mRequsetDic;
    int32_t mRequstCount = 0;
    Ref<ITextFilter> mLuaFilter;
};
