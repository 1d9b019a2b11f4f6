// Templates and scripts name compiled methods and members by text. These tests resolve every such name of the sample
// against the reflection registry, so that a rename fails here rather than on a player's click.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <variant>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/reflect/ByName.h"
#include "base/reflect/Registry.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/scene/Handler.h"
#include "lua/binding/Members.h"
#include "support/engine/BuildFolders.h"
#include "support/game/ScriptTest.h"
#include "ui/UILuaAgent.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// ---- Scripts: a lexer, and a walk along each expression that begins with `Host`.

struct Token {
    // A String token keeps its quotes or brackets in the text; the other kinds hold just their
    // characters.
    enum Kind { Name, Number, String, Symbol } kind;
    std::string text;
    // The line on which the token starts, even when a long string runs over several.
    int32_t line;
};

/// The length of the long bracket `[[`, `[==[` that `text` begins with; 0 when it begins with none.
size_t LongBracket(std::string_view text) {
    if (text.empty() || text[0] != '[') return 0;
    // For `[==[` the first character that is not `=` is at 3 and is a bracket, so the length is 4;
    // for `[[` it is at 1, which gives 2. `[x` and a lone `[` give 0.
    const size_t level = text.find_first_not_of('=', 1);
    return level != std::string_view::npos && text[level] == '[' ? level + 1 : 0;
}

// Splits Lua source into tokens and drops comments and white space. It holds only a view, so the
// source must outlive the lexer, but the tokens own copies of their text.
class Lexer {
public:
    explicit Lexer(std::string_view source) : mText(source) {}

    std::vector<Token> Tokens() {
        std::vector<Token> tokens;
        while (SkipSpaceAndComments()) tokens.push_back(Next());
        return tokens;
    }

private:
    // Returns true with mAt on the first character of a token, and false at the end of the source.
    // Next relies on this and reads that character without a check.
    bool SkipSpaceAndComments() {
        while (mAt < mText.size()) {
            if (mText[mAt] == '\n') {
                ++mLine;
                ++mAt;
            } else if (std::isspace(static_cast<unsigned char>(mText[mAt]))) {
                ++mAt;
            } else if (mText.substr(mAt, 2) == "--") {
                // The dashes are skipped first because a long comment needs its bracket directly
                // behind them. A line comment stops before the newline, so that the branch above
                // counts it.
                mAt += 2;
                if (const size_t open = LongBracket(mText.substr(mAt))) {
                    SkipLong(open);
                } else {
                    while (mAt < mText.size() && mText[mAt] != '\n') ++mAt;
                }
            } else {
                return true;
            }
        }
        return false;
    }

    /// Past the close of a long bracket whose opening, `open` characters long, starts here.
    void SkipLong(size_t open) {
        // An opening of 4 characters, `[==[`, has two equals signs and is closed by `]==]`; a
        // shorter `]]` inside does not end it. Without a close, the bracket runs to the end of the
        // source.
        const std::string close = "]" + std::string(open - 2, '=') + "]";
        const size_t end = mText.find(close, mAt + open);
        const size_t stop = end == std::string_view::npos ? mText.size() : end + close.size();
        // Newlines inside the bracket never reach SkipSpaceAndComments, so they are counted here,
        // or every later problem would be reported on too low a line.
        mLine += static_cast<int32_t>(std::count(mText.begin() + mAt, mText.begin() + stop, '\n'));
        mAt = stop;
    }

    Token Next() {
        const size_t start = mAt;
        const int32_t line = mLine;
        const char first = mText[mAt];
        const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        if (std::isalpha(static_cast<unsigned char>(first)) || first == '_') {
            while (mAt < mText.size() && word(mText[mAt])) ++mAt;
            return {Token::Name, std::string(mText.substr(start, mAt - start)), line};
        }
        if (std::isdigit(static_cast<unsigned char>(first)) ||
            (first == '.' && mAt + 1 < mText.size() && std::isdigit(static_cast<unsigned char>(mText[mAt + 1])))) {
            // A sign belongs to the number only right after an exponent letter: `1e-5` is one
            // token, while `7-2` is three.
            while (mAt < mText.size() &&
                   (word(mText[mAt]) || mText[mAt] == '.' ||
                    ((mText[mAt] == '+' || mText[mAt] == '-') && std::strchr("eEpP", mText[mAt - 1])))) {
                ++mAt;
            }
            return {Token::Number, std::string(mText.substr(start, mAt - start)), line};
        }
        if (first == '"' || first == '\'') {
            for (++mAt; mAt < mText.size() && mText[mAt] != first; ++mAt) {
                // The character after a backslash is stepped over, so an escaped quote does not
                // end the string. If that character is a newline, the next line still counts it.
                if (mText[mAt] == '\\') ++mAt;
                if (mAt < mText.size() && mText[mAt] == '\n') ++mLine;
            }
            // Steps over the closing quote. In an unclosed string this moves mAt past the end,
            // which substr and the loop in SkipSpaceAndComments both tolerate.
            ++mAt;
            return {Token::String, std::string(mText.substr(start, mAt - start)), line};
        }
        if (const size_t open = LongBracket(mText.substr(mAt))) {
            SkipLong(open);
            return {Token::String, std::string(mText.substr(start, mAt - start)), line};
        }
        // Longer symbols come first, so `...` is not read as `..` and a dot. Keeping them whole
        // matters to HostNames: two single dots in `a .. Host.X` would make Host look like a
        // member of a, and a split `==` would look like an assignment.
        for (const std::string_view symbol : {"...", "..", "==", "~=", "<=", ">=", "//", "::", "<<", ">>"}) {
            if (mText.substr(mAt, symbol.size()) != symbol) continue;
            mAt += symbol.size();
            return {Token::Symbol, std::string(symbol), line};
        }
        ++mAt;
        return {Token::Symbol, std::string(1, first), line};
    }

    std::string_view mText;
    size_t mAt = 0;
    int32_t mLine = 1;
};

bool IsKeyword(std::string_view name) {
    static const std::set<std::string_view> keywords{
        "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
        "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while"};
    return keywords.contains(name);
}

/// What an expression stands for, as far as the registry tells.
struct Scope {
    // An example is `A::B` for `Host.A.B`. A scope may be a class or a namespace; Call tells them
    // apart by asking the registry for a class.
    std::string name;  // qualified, as in C++; empty for `Host` itself
};
// An enumeration reached by name. Its enumerators are checked, but each one then becomes Unknown,
// so nothing behind them is followed.
struct Enumeration {
    const Reflect::EnumInfo* info;
};
// An instance of a class, from a field, a call's result or a constructor. The type is the declared
// one, so the object at run time may have more members.
struct Value {
    const Reflect::ClassInfo* type;
};
// Something callable that has been named but not yet called; Call turns it into what the overloads
// return.
struct Function {
    std::vector<Reflect::Method> overloads;  // empty for one of the binding's own
};
// The walk stops here without a report, because nothing more can be told about the expression.
// This keeps doubtful cases from becoming false problems.
struct Unknown {};
using Meaning = std::variant<Scope, Enumeration, Value, Function, Unknown>;

std::string Dotted(std::string_view qualified) {
    std::string dotted(qualified);
    for (size_t at = dotted.find("::"); at != std::string::npos; at = dotted.find("::", at)) dotted.replace(at, 2, ".");
    return dotted;
}

std::vector<Reflect::Method> PublicMethods(const Reflect::ClassInfo* type, std::string_view name) {
    std::vector<Reflect::Method> found;
    // ScopeMember passes null for `Host` itself and for a namespace, neither of which has methods
    // of a class.
    if (!type) return found;
    for (const Reflect::Method& method : type->FindMethods(name))
        if (method.info->isPublic) found.push_back(method);
    return found;
}

/// A value of this type, as a script sees it.
Meaning ValueOf(const Reflect::TypeInfo& type) {
    // Numbers, strings and other types without a class become Unknown, which ends the walk at that
    // point.
    const bool mayHaveClass = type.IsIndirect() || type.kind == Reflect::Kind::Record;
    const Reflect::ClassInfo* info = mayHaveClass ? type.Class() : nullptr;
    return info ? Meaning(Value{info}) : Meaning(Unknown{});
}

/// A script that holds a base may be given a derived class, whose members it may use.
bool SomeDerivedClassHas(const Reflect::ClassInfo& base, std::string_view member) {
    // This goes through the whole registry, so callers ask only once the declared type itself has
    // no such method or field. A hit leads to Unknown, since it does not tell which derived class
    // the script holds.
    for (const Reflect::ClassInfo* type : Reflect::AllClasses()) {
        if (type->IsA(base) && (Binding::FindScriptField(type, member) || !PublicMethods(type, member).empty()))
            return true;
    }
    return false;
}

/// Walks the expressions of one script that begin with `Host`, or with a local that holds such an expression.
class HostNames {
public:
    // The bindings of the whole file are counted before any walk, because a second assignment
    // further down must already prevent an alias at its first declaration.
    HostNames(std::string file, std::vector<Token> tokens) : mFile(std::move(file)), mTokens(std::move(tokens)) {
        CountBindings();
    }

    std::vector<std::string> Problems() {
        // Goes through every token, including the arguments that Walk skips, so in
        // `Host.A(Host.B)` the inner expression gets a walk of its own. Aliases are added along
        // the way and so apply only to tokens after their declaration.
        for (size_t at = 0; at < mTokens.size(); ++at) {
            const Token& token = mTokens[at];
            // In `x.Host` or `x:q` the name is a member of something else, neither the global nor
            // the local.
            if (token.kind != Token::Name || FollowsAccess(at)) continue;
            if (token.text == "Host") {
                Walk(at, Scope{});
            } else if (const auto alias = mAliases.find(token.text); alias != mAliases.end() && !IsBinding(at)) {
                Walk(at, alias->second);
            }
        }
        // The list is moved out, so this can be called only once on an object.
        return std::move(mProblems);
    }

private:
    bool Is(size_t at, std::string_view symbol) const {
        // Past the last token the answer is false, which lets callers look ahead without a check
        // of their own. A string never counts as a symbol or keyword.
        return at < mTokens.size() && mTokens[at].kind != Token::String && mTokens[at].text == symbol;
    }
    bool FollowsAccess(size_t at) const { return at > 0 && (Is(at - 1, ".") || Is(at - 1, ":")); }
    bool IsName(size_t at) const { return at < mTokens.size() && mTokens[at].kind == Token::Name; }
    /// Whether the name at `at` is assigned, declared or taken as a parameter there.
    bool IsBinding(size_t at) const { return mBindingAt.contains(at); }

    /// Whether the `(` at `at` begins the parameters of a function: `function (`, `function A.b:c(`.
    bool OpensParameters(size_t at) const {
        if (!Is(at, "(") || at == 0) return false;
        // Steps backwards over the dotted name, two tokens at a time: from the bracket of
        // `function A.b:c(` to c, b and A, before which `function` stands. A plain call such as
        // `A.b(` meets some other token and gives false.
        size_t name = at - 1;
        if (Is(name, "function")) return true;
        while (IsName(name) && name > 0) {
            if (Is(name - 1, "function")) return true;
            if (name < 2 || !(Is(name - 1, ".") || Is(name - 1, ":"))) return false;
            name -= 2;
        }
        return false;
    }

    /// Each name that is bound more than once, anywhere in the file, is never taken as an alias.
    void CountBindings() {
        // Records both the place and the count. Callers first check that the place is new, since
        // `local q = 1` is met twice, once as a declaration and once as an assignment, and must
        // count as one binding.
        const auto bind = [&](size_t at) {
            mBindingAt.insert(at);
            ++mBindings[mTokens[at].text];
        };
        for (size_t at = 0; at < mTokens.size(); ++at) {
            // A key in a table constructor, `{q = 1}`, looks the same and is counted too. That can
            // only cost an alias and so leave a name unchecked; it cannot cause a false report.
            // `box.size = 1` is left out, as size follows an access.
            if (IsName(at) && !FollowsAccess(at) && Is(at + 1, "=") && !mBindingAt.contains(at)) bind(at);
            const bool listStarts = Is(at, "local") || Is(at, "for");
            if (!listStarts && !OpensParameters(at)) continue;
            // In `local function f` the name stands one token further on.
            size_t name = Is(at + 1, "function") ? at + 2 : at + 1;
            while (IsName(name) && !IsKeyword(mTokens[name].text)) {
                if (!mBindingAt.contains(name)) bind(name);
                // Goes on through lists such as `local a, b` or `for k, v in`, and stops at the
                // first name without a comma behind it.
                if (!Is(name + 1, ",")) break;
                name += 2;
            }
        }
    }

    void Report(size_t at, const std::string& what) {
        mProblems.push_back(Format("{0}:{1}: {2}", mFile, mTokens[at].line, what));
    }

    /// The token after the arguments of the call whose first token is at `at`; `at` when there is no call there.
    size_t SkipArguments(size_t at) const {
        if (at >= mTokens.size()) return at;
        // Lua allows a call with one string or one table and no brackets, `f"x"` and `f{...}`;
        // both count as calls here.
        if (mTokens[at].kind == Token::String) return at + 1;
        if (!Is(at, "(") && !Is(at, "{")) return at;
        int32_t depth = 0;
        for (size_t next = at; next < mTokens.size(); ++next) {
            if (mTokens[next].kind == Token::String) continue;
            const std::string& text = mTokens[next].text;
            // Each comparison gives 0 or 1, so an opening bracket adds one and a closing one takes
            // one away. For `(a[1], {2})` the depth runs 1, 2, 1, 2, 1, 0, and the token after the
            // last bracket is returned.
            depth += (text == "(" || text == "{" || text == "[") - (text == ")" || text == "}" || text == "]");
            if (depth == 0) return next + 1;
        }
        return mTokens.size();
    }

    // Follows one expression link by link, each step turning the meaning of what was read into
    // that of the next part. `Host.NpcManager.Instance():GetNpc(7)` passes from the empty Scope to
    // the Scope NpcManager, then to a Function, a Value, and again a Function that is called.
    void Walk(size_t first, Meaning meaning) {
        size_t at = first + 1;
        // The expression as read so far, for the report. Arguments are shortened to `()`.
        std::string said = mTokens[first].text;
        while (!std::holds_alternative<Unknown>(meaning)) {
            if ((Is(at, ".") || Is(at, ":")) && IsName(at + 1)) {
                const bool colon = Is(at, ":");
                const std::string& member = mTokens[at + 1].text;
                said += mTokens[at].text + member;
                std::optional<Meaning> next = colon ? Method(meaning, member) : Member(meaning, member);
                // Ends the walk at the first missing name, since what follows it would have no
                // meaning to check against. No alias is made in this case either.
                if (!next) return Report(at + 1, Format("{0}: there is no such name", said));
                meaning = *next;
                at += 2;
            } else if (const size_t after = SkipArguments(at); after != at) {
                said += "()";
                // Call is given the position of the opening token so that a report names its line;
                // the walk then goes on behind the arguments.
                meaning = Call(meaning, at);
                at = after;
            } else {
                break;
            }
        }
        // `local name = Host...` that ends there makes the name stand for the same.
        const bool declared = first >= 3 && Is(first - 1, "=") && Is(first - 3, "local") && IsName(first - 2);
        // A following name such as `return` begins the next statement, but `or` and `and` continue
        // the expression, as an operator or a bracket does. In those cases the local may hold
        // something else and gets no alias.
        const bool ends = at >= mTokens.size() || Is(at, ";") || (IsName(at) && !Is(at, "or") && !Is(at, "and"));
        // With `local q = Host.PropQuality` and a later `q = {}`, q has two bindings, so `q.Bleu`
        // is not judged.
        if (declared && ends && mBindings[mTokens[first - 2].text] == 1) mAliases[mTokens[first - 2].text] = meaning;
    }

    // Resolves a name behind a dot. An empty optional means that the name does not exist and is
    // reported; Unknown means that it exists or cannot be judged.
    static std::optional<Meaning> Member(const Meaning& meaning, const std::string& name) {
        if (const auto* scope = std::get_if<Scope>(&meaning)) return ScopeMember(scope->name, name);
        if (const auto* enumeration = std::get_if<Enumeration>(&meaning)) {
            for (const Reflect::Enumerator& enumerator : enumeration->info->enumerators)
                if (enumerator.name == name) return Unknown{};
            return std::nullopt;
        }
        if (const auto* value = std::get_if<Value>(&meaning)) {
            // Fields are tried before methods. A field continues with its declared type, so chains
            // such as `Host.Player.me().npc:GetPositon()` are checked to the end.
            if (const Reflect::Field* field = Binding::FindScriptField(value->type, name))
                return ValueOf(field->Type());
            if (std::vector methods = PublicMethods(value->type, name); !methods.empty()) return Function{methods};
            if (SomeDerivedClassHas(*value->type, name)) return Unknown{};
            return std::nullopt;
        }
        return Unknown{};
    }

    static std::optional<Meaning> Method(const Meaning& meaning, const std::string& name) {
        const auto* value = std::get_if<Value>(&meaning);
        // A colon behind a scope, an enumeration or a function is not judged; just instances of a
        // known class are.
        if (!value) return Unknown{};
        if (std::vector methods = PublicMethods(value->type, name); !methods.empty()) return Function{methods};
        // A field may hold a function.
        if (Binding::FindScriptField(value->type, name) || SomeDerivedClassHas(*value->type, name)) return Unknown{};
        return std::nullopt;
    }

    /// As the binding finds it: a static field, an enumeration, a method, then a class or namespace within.
    static std::optional<Meaning> ScopeMember(const std::string& scope, const std::string& name) {
        // Within scope `A` the name `B` becomes `A::B`, as the registry spells it; directly under
        // `Host` it stays `B`.
        const std::string inner = scope.empty() ? name : scope + "::" + name;
        const Reflect::ClassInfo* type = scope.empty() ? nullptr : Reflect::FindClass(scope);
        // The scope stands for the class, not for an instance, so a field without a static address
        // does not match and the search goes on.
        if (const Reflect::Field* field = Binding::FindScriptField(type, name); field && field->info->staticAddress)
            return ValueOf(field->Type());
        if (const Reflect::EnumInfo* info = Reflect::FindEnum(inner)) return Enumeration{info};
        if (std::vector methods = PublicMethods(type, name); !methods.empty()) return Function{methods};
        if (Reflect::FindClass(inner) || Reflect::IsScope(inner)) return Scope{inner};
        // The binding supplies this function itself, so the registry has no overloads for it. The
        // empty Function makes its result Unknown.
        if (scope.empty() && name == "IsAlive") return Function{};
        return std::nullopt;
    }

    // Calling a class by its name constructs it, as in `Host.BoxCollider()`, and gives a Value of
    // that class. The number and types of the arguments are not checked, here or for methods.
    Meaning Call(const Meaning& meaning, size_t at) {
        if (const auto* scope = std::get_if<Scope>(&meaning)) {
            if (const Reflect::ClassInfo* type = Reflect::FindClass(scope->name)) return Value{type};
            Report(at, Format("Host.{0} is called, but is no class", Dotted(scope->name)));
            return Unknown{};
        }
        const auto* function = std::get_if<Function>(&meaning);
        // Covers a called field or enumeration, and also the empty overload list, on which front()
        // below would be undefined.
        if (!function || function->overloads.empty()) return Unknown{};
        // Overloads that give different classes leave the result unknown.
        const Meaning first = ValueOf(*function->overloads.front().info->signature->result.type);
        for (const Reflect::Method& overload : function->overloads) {
            const Meaning result = ValueOf(*overload.info->signature->result.type);
            // The index is compared first because get<Value> throws on any other alternative. When
            // no overload returns a class, the results agree as Unknown.
            if (result.index() != first.index() ||
                (std::holds_alternative<Value>(result) && std::get<Value>(result).type != std::get<Value>(first).type))
                return Unknown{};
        }
        return first;
    }

    std::string mFile;
    std::vector<Token> mTokens;
    // How often each name is bound in the file, whatever the scope; just names with a count of one
    // can become aliases.
    std::map<std::string, int32_t> mBindings;
    // Token positions, not lines. They keep Problems from walking an alias at the very place where
    // its name is declared.
    std::set<size_t> mBindingAt;
    std::map<std::string, Meaning> mAliases;
    std::vector<std::string> mProblems;
};

std::vector<std::string> HostProblems(const std::string& file, std::string_view source) {
    return HostNames(file, Lexer(source).Tokens()).Problems();
}

// ---- Templates: the handlers in every component, and the script classes that agents forward to.

/// What agents hand on to their script class under the same name.
const std::set<std::string_view> kForwardedByAgents{"OnClickEvent", "OnToggleChange", "OnSliderChange", "OnTweenOver",
                                                    "OnEventTriggerOnClick"};

/// A script class that some agent names, and the forwarded calls that the handlers of its template make.
struct ScriptUse {
    std::string where;
    // Just the names in kForwardedByAgents; the last test looks up each of them in the script
    // class.
    std::set<std::string> forwarded;
};

// Walks the components of object trees through reflection. Results add up over all calls of Visit,
// so one object gathers the whole sample before the test looks at it.
class TemplateNames {
public:
    std::vector<std::string> problems;
    std::map<std::string, ScriptUse> scriptClasses;
    // Counts the handlers that have both a receiver and a method, so that the test can tell a walk
    // that found no problems from one that found no handlers.
    int32_t handlers = 0;

    // Goes through the object and all its descendants. The place given in a problem grows on the
    // way down, from file and object path to component type and field names.
    void Visit(const std::string& file, const Ref<SceneObject>& object) {
        for (const Ref<Component>& component : object->Components()) {
            if (const Reflect::ClassInfo* type = Reflect::ClassOf(*component)) {
                const std::string where = Format("{0}: {1}: {2}", file, object->Path(), type->ShortName());
                NoteAgent(where, *component);
                VisitFields(where, *type, type->FromObject(*component), 0);
            }
        }
        for (const Ref<SceneObject>& child : object->Children()) Visit(file, child);
    }

private:
    // Each container element and each nested record adds one to the depth. Values at depth 8 are
    // still visited, deeper ones are passed over in silence.
    static constexpr int32_t kDeepest = 8;

    void NoteAgent(const std::string& where, Component& component) {
        std::string_view name;
        if (const auto* agent = dynamic_cast<UILuaAgent*>(&component)) name = agent->LuaClassName;
        if (const auto* agent = dynamic_cast<LuaAgent*>(&component)) name = agent->LuaClassName;
        // When several templates name the same class, try_emplace keeps the existing entry, and
        // with it the forwarded calls gathered so far.
        if (!name.empty()) scriptClasses.try_emplace(std::string(name), ScriptUse{where, {}});
    }

    void VisitFields(const std::string& where, const Reflect::ClassInfo& type, void* instance, int32_t depth) {
        for (const Reflect::Field& field : type.Fields()) {
            if (field.IsState()) VisitValue(where + "." + field.info->name, field.Type(), field.In(instance), depth);
        }
    }

    void VisitValue(const std::string& where, const Reflect::TypeInfo& type, const void* value, int32_t depth) {
        if (depth > kDeepest) return;
        // This comes before the general cases, or a Handler would be walked as an ordinary record
        // and its method never checked. The test of kind and type name is what permits the
        // static_cast.
        if (type.kind == Reflect::Kind::Record && type.name == TypeName<Handler>()) {
            return CheckHandler(where, *static_cast<const Handler*>(value));
        }
        if (type.container) {
            // The first argument of the callback is ignored; just the elements are visited, each
            // with the container's element type.
            type.container->visit(
                value, [&](const void*, const void* element) { VisitValue(where, *type.element, element, depth + 1); });
        } else if (type.kind == Reflect::Kind::Record && type.Class()) {
            // The cast is needed because VisitFields takes a plain pointer; the walk itself only
            // reads.
            VisitFields(where, *type.Class(), const_cast<void*>(value), depth + 1);
        }
    }

    static bool Takes(const Reflect::Method& method, size_t count) {
        // With one required parameter out of two, the method takes 1 or 2 arguments, but not 0 or
        // 3.
        return method.info->required <= count && count <= method.info->signature->count;
    }

    /// As `Handler::Run` finds it: the receiving component, or the first component of the receiving object.
    void CheckHandler(const std::string& where, const Handler& handler) {
        // A handler without a receiver or a method name is taken as unset: it is neither a problem
        // nor part of the count.
        if (!handler.receiver || handler.method.empty()) return;
        ++handlers;
        const Ref<SceneObject> object = handler.receiver.As<SceneObject>();
        // A receiver that is an object offers all its components in their order, any other
        // receiver just itself.
        const List<Ref<Component>> candidates =
            object ? object->Components() : List{handler.receiver.Cast<Component>()};
        for (const Ref<Component>& component : candidates) {
            const Reflect::ClassInfo* type = Reflect::ClassOf(*component);
            const std::span<const Reflect::Method> methods = type->FindMethods(handler.method);
            // The first component that has the method decides. Later ones are not tried, even when
            // its overloads do not fit the arguments.
            if (methods.empty()) continue;
            // An overload without parameters is accepted too, whatever arguments the handler
            // carries.
            if (std::ranges::none_of(methods, [&](const Reflect::Method& m) {
                    return Takes(m, handler.arguments.Count()) || Takes(m, 0);
                })) {
                problems.push_back(Format("{0}: {1}.{2} takes no {3} arguments", where, type->ShortName(),
                                          handler.method, handler.arguments.Count()));
            }
            NoteForward(*component, handler.method);
            return;
        }
        problems.push_back(
            Format("{0}: no component of \"{1}\" has a method {2}", where, handler.receiver->Name(), handler.method));
    }

    void NoteForward(Component& receiver, const std::string& method) {
        // Other methods are the agent's own business and ask nothing of the script class.
        if (!kForwardedByAgents.contains(method)) return;
        std::string_view name;
        if (const auto* agent = dynamic_cast<UILuaAgent*>(&receiver)) name = agent->LuaClassName;
        if (const auto* agent = dynamic_cast<UILuaAgentComponent*>(&receiver)) name = agent->LuaClassName;
        // The indexing adds the class if NoteAgent has not met it yet, so the order in which
        // components are visited loses no forwarded call.
        if (!name.empty()) scriptClasses[std::string(name)].forwarded.insert(method);
    }
};

class ContentNames : public ScriptTest {
protected:
    /// Every template and scene of the packed sample, with the file that it came from.
    std::vector<std::pair<std::string, Ref<SceneObject>>> LoadAllTemplates() {
        const std::string content = BuildFolders::Content().string();
        // The manifest in this bundle lists the others, which are opened together with the
        // built-in one before the first template is loaded.
        const Ref<Bundle> index = Bundle::Open(content + "/" + BundleManifest::kBundleName);
        const auto manifest = index->Load<BundleManifest>(BundleManifest::kAssetName);
        bundles.push_back(Bundle::Open(content + "/" + BuiltIn::kBundleName));
        for (const std::string& name : manifest->BundleNames()) bundles.push_back(Bundle::Open(content + "/" + name));
        std::vector<std::pair<std::string, Ref<SceneObject>>> templates;
        for (const Ref<Bundle>& bundle : bundles) {
            for (const std::string& path : bundle->AssetPaths()) {
                if (!path.ends_with(".template") && !path.ends_with(".scene")) continue;
                // The root is cut off so that the names have the same form as those of
                // BaseTemplates, which the last test compares with them.
                templates.emplace_back(path.substr(Bundle::kAssetRoot.size()), bundle->Load<SceneObject>(path));
            }
        }
        return templates;
    }

    /// The sample templates that other templates are built on, named as the bundles name them. A base whose root has
    /// no script agent aims its handlers at the root that the window built on it fills, so it is checked inside those.
    static std::set<std::string> BaseTemplates() {
        std::set<std::string> bases;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(BuildFolders::SampleSources())) {
            if (entry.path().extension() != ".template") continue;
            // The last two arguments make malformed JSON throw, which fails the test, and allow
            // comments in the source.
            const auto json = nlohmann::json::parse(Files::ReadText(entry.path().string()), nullptr, true, true);
            if (!json.contains("template")) continue;
            std::string base = json["template"].get<std::string>() + ".template";
            // Takes the character as unsigned because tolower is undefined for negative values
            // other than EOF.
            std::ranges::transform(base, base.begin(), [](unsigned char c) { return std::tolower(c); });
            bases.insert(std::move(base));
        }
        return bases;
    }

    void TearDown() override {
        // The bundles and the assets loaded from them go before the base class takes down its
        // part.
        for (const Ref<Bundle>& bundle : bundles) bundle->Unload(/*destroyAssets=*/true);
        ScriptTest::TearDown();
    }

    std::vector<Ref<Bundle>> bundles;
};

TEST(HostNames, AreResolvedAlongCallsFieldsAndLocals) {
    // Each script is paired with its exact reports, so a false alarm fails as well as a miss. In
    // the third case Host occurs just in a comment and in strings, which yield no name tokens. In
    // the last, `box.size =` is no binding of box, so its alias survives and the misspelt field is
    // found.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"local npc = Host.NpcManager.Instance():GetNpc(7)", {}},
        {"Host.NpcManager.Instance():GetNpcc(7)", {"s:1: Host.NpcManager.Instance():GetNpcc: there is no such name"}},
        {"-- Host.Nothing\nlocal s = [[Host.Nothing]] .. 'Host.Nothing'", {}},
        {"local q = Host.PropQuality\nreturn q.Blue, q.Bleu", {"s:2: q.Bleu: there is no such name"}},
        {"local q = Host.PropQuality\nq = {}\nreturn q.Bleu", {}},  // no longer the enumeration
        {"return Host.Player.me().npc:GetPositon()", {"s:1: Host.Player.me().npc:GetPositon: there is no such name"}},
        {"return Host.ItemIndex(1, 2, 3, 4).nLevel, Host.IsAlive(x), Host.MessengerKeyDefine.Key_Logout", {}},
        {"Host.UIManagr.Instance()", {"s:1: Host.UIManagr: there is no such name"}},
        // A private field with a setter is reached as a field.
        {"local box = Host.BoxCollider()\nbox.size = box.size * 2\nreturn box.sise",
         {"s:3: box.sise: there is no such name"}},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(HostProblems("s", source), expected) << source;
}

TEST_F(ContentNames, EveryHostNameOfTheSampleScriptsResolves) {
    std::vector<std::string> problems;
    int32_t scripts = 0;
    const std::filesystem::path root = BuildFolders::SampleSources() / "lua";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".lua") continue;
        ++scripts;
        const std::string name = std::filesystem::relative(entry.path(), root).string();
        for (std::string& problem : HostProblems(name, Files::ReadText(entry.path().string())))
            problems.push_back(std::move(problem));
    }
    // Without a lower bound, an empty or moved folder would pass with no problems found.
    EXPECT_GT(scripts, 20);
    EXPECT_THAT(problems, IsEmpty());
}

/// Each feature reopens the catalogue of events in a header of its own folder: name and text of every event, by header.
std::map<std::string, std::map<std::string, std::string>> DeclaredEvents() {
    // Group 1 is the name in `EVENT(name)`, whose text equals the name. Groups 2 and 3 are the
    // name and text of a constant that is written out, for events whose text differs.
    static const std::regex kDeclaration(R"~(EVENT\((\w+)\)|inline constexpr Symbol (\w+) = "([^"]*)")~");
    std::map<std::string, std::map<std::string, std::string>> events;
    const std::filesystem::path sources = BuildFolders::SampleSources().parent_path() / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".h") continue;
        const std::string text = Files::ReadText(entry.path().string());
        if (text.find("namespace REFLECTED MessengerKeyDefine") == std::string::npos) continue;
        // The entry is made even if no declaration matches, so the number of headers counts each
        // one that opens the namespace.
        auto& declared = events[std::filesystem::relative(entry.path(), sources).string()];
        for (auto match = std::sregex_iterator(text.begin(), text.end(), kDeclaration); match != std::sregex_iterator();
             ++match) {
            const std::smatch& found = *match;
            if (found[1].matched) declared[found[1]] = found[1];
            if (found[2].matched) declared[found[2]] = found[3];
        }
    }
    return events;
}

TEST_F(ContentNames, EveryEventOfEveryFeatureReachesScriptsByItsName) {
    WriteScript("preload", "tbLoadScript = {} function Init() end");
    StartManager();
    const auto events = DeclaredEvents();
    EXPECT_GT(events.size(), 5u) << "the features declare their own events";
    // Builds a Lua table of all declared names and texts, so that one script can compare them with
    // what the binding returns.
    std::string expected = "local expected = {";
    size_t count = 0;
    for (const auto& [header, declared] : events) {
        for (const auto& [name, text] : declared) expected += Format("{0} = \"{1}\", ", name, text);
        count += declared.size();
    }
    // The script below looks up just the names found in the headers; equal counts show that the
    // registry holds no further ones.
    EXPECT_EQ(Reflect::FindClass("MessengerKeyDefine")->Fields().size(), count);
    // The script returns the number of wrong names and their list, so success reads `0,` with
    // nothing behind the comma. The names are sorted because pairs has no fixed order.
    EXPECT_EQ(Run(expected + R"(}
        local wrong = {}
        for name, text in pairs(expected) do
            if Host.MessengerKeyDefine[name] ~= text then wrong[#wrong + 1] = name end
        end
        table.sort(wrong)
        return #wrong, table.concat(wrong, " "))"),
              "0,");
    // Two names whose texts are not their own.
    EXPECT_EQ(Run("return Host.MessengerKeyDefine.Key_AddChatHistoryInput, Host.MessengerKeyDefine.RelationNotify"),
              "Key_AddHistoryInput,RelationMessages.RequestAddFriend");
}

TEST_F(ContentNames, EveryHandlerOfTheSampleTemplatesReachesAMethodAndEveryAgentItsScriptClass) {
    TemplateNames names;
    const auto templates = LoadAllTemplates();
    const std::set<std::string> bases = BaseTemplates();
    EXPECT_GT(templates.size(), 100u);
    for (const auto& [file, root] : templates) {
        ASSERT_TRUE(root) << file;
        const bool agentless = !root->GetComponent<UILuaAgent>() && !root->GetComponent<LuaAgent>();
        // A base that has an agent of its own is still visited here, as is a template without one
        // that nothing is built on.
        if (agentless && bases.contains(file)) continue;
        names.Visit(file, root);
    }
    EXPECT_THAT(names.problems, IsEmpty());
    EXPECT_GT(names.handlers, 50);
    EXPECT_GT(names.scriptClasses.size(), 10u);

    // The scripts are started just now because the walk above needs no Lua; the checks below ask
    // the running scripts for each class.
    StartSampleScripts();
    // Climbs from the class through the `__index` of its metatables and stops before Agent, so a
    // method found just in Agent does not count. rawget looks at each table alone; a plain lookup
    // would find inherited methods and hide that difference.
    Run(R"(
        function DefinesItself(class, method)
            while class and class ~= Agent do
                if rawget(class, method) ~= nil then return true end
                local meta = getmetatable(class)
                class = meta and meta.__index
            end
            return false
        end)");
    std::vector<std::string> missing;
    for (const auto& [className, use] : names.scriptClasses) {
        if (Run(Format("return type({0}) == 'table'", className)) != "True") {
            missing.push_back(Format("{0}: no script class {1}", use.where, className));
            // A missing class is reported once; its forwarded methods would all fail for the same
            // reason.
            continue;
        }
        for (const std::string& method : use.forwarded) {
            if (Run(Format("return DefinesItself({0}, '{1}')", className, method)) != "True")
                missing.push_back(
                    Format("{0}: {1} forwards {2}, which it does not define", use.where, className, method));
        }
    }
    EXPECT_THAT(missing, IsEmpty());
}

}  // namespace
