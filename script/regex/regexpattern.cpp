#include "regexpattern.h"

#include "patterntranslator.h"
#include "replacement.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <unistd.h>

#include <cstdint>
#include <exception>
#include <mutex>

namespace vbs {

namespace {

static_assert(sizeof(PCRE2_UCHAR16) == sizeof(char16_t));

PCRE2_SPTR16 units(std::u16string_view text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.data());
}

// Without a watch, a match ends (as error 28) after this many steps of its
// backtracking (PCRE2's own default: 10 to 30 ms); with one, this is when the
// watch begins (see Compiled::watchedMatch). Below it a match runs at full
// speed: the callouts of a watched match make backtracking three to four
// times as slow.
constexpr uint32_t QuickMatchLimit = 10'000'000;
// A watched match asks its watch once in this many callouts (a callout costs
// a few nanoseconds).
constexpr uint32_t CalloutsPerAsk = 64;

// What a match may take for its backtracking when PCRE2's interpreter runs it
// (the JIT keeps its own stack): a quarter of the machine's memory.
uint32_t heapLimitKiB()
{
    static const uint32_t limit = [] {
        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
        const uint64_t quarter = pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) / 4 / 1024 : 0;
        return quarter == 0 || quarter > UINT32_MAX ? uint32_t(UINT32_MAX) : uint32_t(quarter);
    }();
    return limit;
}

// A match context whose JIT stack is larger than PCRE2's 32 KiB default, so
// that long subjects with nested repeats still run in JIT code, and whose
// depth is bounded by memory alone.
class MatchResources {
public:
    MatchResources()
    {
        m_context = pcre2_match_context_create(nullptr);
        m_jitStack = pcre2_jit_stack_create(32 * 1024, 4 * 1024 * 1024, nullptr);
        if (m_context && m_jitStack)
            pcre2_jit_stack_assign(m_context, nullptr, m_jitStack);
        if (m_context) {
            pcre2_set_match_limit(m_context, QuickMatchLimit);
            pcre2_set_depth_limit(m_context, UINT32_MAX);
            pcre2_set_heap_limit(m_context, heapLimitKiB());
        }
    }
    ~MatchResources()
    {
        pcre2_jit_stack_free(m_jitStack);
        pcre2_match_context_free(m_context);
    }
    MatchResources(const MatchResources &) = delete;
    MatchResources &operator=(const MatchResources &) = delete;

    pcre2_match_context *context() const { return m_context; }

private:
    pcre2_match_context *m_context = nullptr;
    pcre2_jit_stack *m_jitStack = nullptr;
};

// The resources of one search: the thread's own, made once, unless a search of
// the thread is using them already (a watch's callback ran a script that
// matches too: the JIT stack holds the other match's state), then new ones.
class SearchResources {
public:
    SearchResources()
    {
        thread_local MatchResources shared;
        thread_local bool busy = false;
        if (busy) {
            m_own = std::make_unique<MatchResources>();
            m_resources = m_own.get();
        } else {
            busy = true;
            m_busy = &busy;
            m_resources = &shared;
        }
    }
    ~SearchResources()
    {
        if (m_busy)
            *m_busy = false;
    }
    SearchResources(const SearchResources &) = delete;
    SearchResources &operator=(const SearchResources &) = delete;

    pcre2_match_context *context() const { return m_resources->context(); }

private:
    MatchResources *m_resources;
    std::unique_ptr<MatchResources> m_own;
    bool *m_busy = nullptr;
};

struct MatchData {
    explicit MatchData(const pcre2_code *code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData &) = delete;
    MatchData &operator=(const MatchData &) = delete;
    pcre2_match_data *data;
};

enum class Outcome { Found, NotFound, Limit, Stopped };

// The callouts of a watched match: the watch asked now and then. An exception
// from it waits till the match has returned (it must not cross PCRE2's code).
struct Watching {
    explicit Watching(const RegexPattern::Watch &keepGoing) : keepGoing(keepGoing) {}
    const RegexPattern::Watch &keepGoing;
    uint32_t untilAsked = CalloutsPerAsk;
    std::exception_ptr failure;

    static int callout(pcre2_callout_block *, void *data)
    {
        auto &w = *static_cast<Watching *>(data);
        if (--w.untilAsked != 0)
            return 0;
        w.untilAsked = CalloutsPerAsk;
        try {
            return w.keepGoing() ? 0 : PCRE2_ERROR_CALLOUT;
        } catch (...) {
            w.failure = std::current_exception();
            return PCRE2_ERROR_CALLOUT;
        }
    }
};

// The context set up for a watched match, and put back as it was afterwards.
class WatchedContext {
public:
    WatchedContext(pcre2_match_context *context, Watching &watching) : m_context(context)
    {
        pcre2_set_match_limit(m_context, UINT32_MAX);
        pcre2_set_callout(m_context, &Watching::callout, &watching);
    }
    ~WatchedContext()
    {
        pcre2_set_callout(m_context, nullptr, nullptr);
        pcre2_set_match_limit(m_context, QuickMatchLimit);
    }
    WatchedContext(const WatchedContext &) = delete;
    WatchedContext &operator=(const WatchedContext &) = delete;

private:
    pcre2_match_context *m_context;
};

// The pattern's options, shared by its plain and its watched code.
constexpr uint32_t BaseOptions = PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_UTF | PCRE2_NEVER_BACKSLASH_C;

pcre2_code *compileCode(std::u16string_view source, uint32_t options)
{
    pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
    if (context)
        pcre2_set_parens_nest_limit(context, 1000);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code *code = pcre2_compile(units(source), source.size(), options, &errorCode, &errorOffset, context);
    pcre2_compile_context_free(context);
    if (code)
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE); // the interpreter serves when JIT is unavailable
    return code;
}

// The translated pattern with a callout after each quantifier, where every
// long backtracking passes (TranslatedPattern::repeatEnds).
std::u16string withCallouts(const TranslatedPattern &source)
{
    std::u16string out;
    out.reserve(source.pcre.size() + 4 * source.repeatEnds.size());
    size_t copied = 0;
    for (size_t end : source.repeatEnds) {
        out.append(source.pcre, copied, end - copied);
        out += u"(?C)";
        copied = end;
    }
    out.append(source.pcre, copied);
    return out;
}

} // namespace

// One search over one subject (a Test, or every match of an Execute or a
// Replace): its match data and context, and whether its matches are watched.
struct RegexPattern::Search {
    Search(const pcre2_code *code, const Watch &keepGoing) : md(code), keepGoing(keepGoing) {}
    MatchData md;
    SearchResources resources;
    const Watch &keepGoing;
    // A match of this search ran past the quick limit: the rest are watched
    // from the start (each would run past it again).
    bool watched = false;
};

struct RegexPattern::Compiled {
    pcre2_code *code = nullptr;
    size_t groups = 0;
    uint32_t options = 0;
    // The same pattern with callouts, for watched matches, compiled when one
    // is first needed.
    std::u16string watchedSource;
    mutable std::once_flag watchedOnce;
    mutable pcre2_code *watchedCode = nullptr;

    ~Compiled()
    {
        pcre2_code_free(code);
        pcre2_code_free(watchedCode);
    }

    const pcre2_code *watched() const
    {
        std::call_once(watchedOnce, [this] { watchedCode = compileCode(watchedSource, options); });
        return watchedCode;
    }

    // One call of pcre2_match; where JIT code runs out of its stack, PCRE2's
    // interpreter, which keeps its backtracking on the heap, runs it again.
    static int matchOnce(const pcre2_code *code, std::u16string_view subject, size_t start, Search &search)
    {
        pcre2_match_context *context = search.resources.context();
        int rc = pcre2_match(code, units(subject), subject.size(), start, 0, search.md.data, context);
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = pcre2_match(code, units(subject), subject.size(), start, PCRE2_NO_JIT, search.md.data, context);
        return rc;
    }

    // The match as the quick pattern finds it within QuickMatchLimit; past
    // that, with a watch, the watched pattern's without a limit.
    int watchedMatch(std::u16string_view subject, size_t start, Search &search) const
    {
        int rc = PCRE2_ERROR_MATCHLIMIT;
        if (!search.watched) {
            rc = matchOnce(code, subject, start, search);
            if (rc != PCRE2_ERROR_MATCHLIMIT || !search.keepGoing)
                return rc;
            search.watched = true;
        }
        const pcre2_code *slow = watched();
        if (!slow)
            return rc;
        Watching watching(search.keepGoing);
        {
            WatchedContext context(search.resources.context(), watching);
            rc = matchOnce(slow, subject, start, search);
        }
        if (watching.failure)
            std::rethrow_exception(watching.failure);
        return rc;
    }

    Outcome find(std::u16string_view subject, size_t start, Search &search, RegexMatch &match) const
    {
        if (start > subject.size())
            return Outcome::NotFound;
        if (!search.md.data || !search.resources.context())
            return Outcome::Limit;
        const int rc = watchedMatch(subject, start, search);
        if (rc == PCRE2_ERROR_NOMATCH)
            return Outcome::NotFound;
        if (rc == PCRE2_ERROR_CALLOUT)
            return Outcome::Stopped;
        if (rc < 0)
            return Outcome::Limit;
        const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(search.md.data);
        match.index = ovector[0];
        match.length = ovector[1] - ovector[0];
        match.groups.assign(groups, std::nullopt);
        for (size_t g = 1; g <= groups && g < size_t(rc); ++g) {
            const PCRE2_SIZE begin = ovector[2 * g];
            if (begin != PCRE2_UNSET)
                match.groups[g - 1] = std::u16string(subject.substr(begin, ovector[2 * g + 1] - begin));
        }
        return Outcome::Found;
    }

    static int errorOf(Outcome outcome)
    {
        return outcome == Outcome::Limit ? regex_errors::OutOfStackSpace
             : outcome == Outcome::Stopped ? regex_errors::Stopped : 0;
    }

    // Call `visit` for the first match, or for each one when `global`: after an
    // empty match the next search starts one unit further on.
    template <typename Visit>
    int forEach(std::u16string_view subject, bool global, const Watch &keepGoing, Visit visit) const
    {
        Search search(code, keepGoing);
        size_t position = 0;
        RegexMatch match;
        for (;;) {
            const Outcome outcome = find(subject, position, search, match);
            if (outcome != Outcome::Found)
                return errorOf(outcome);
            const size_t next = match.index + (match.length == 0 ? 1 : match.length);
            visit(match);
            if (!global)
                return 0;
            position = next;
        }
    }
};

std::variant<RegexPattern, RegexError> RegexPattern::compile(std::u16string_view pattern, bool ignoreCase,
                                                             bool multiline)
{
    auto translated = translatePattern(pattern, ignoreCase, multiline);
    if (auto *error = std::get_if<RegexError>(&translated))
        return *error;
    const TranslatedPattern &source = std::get<TranslatedPattern>(translated);

    // Caseless matching folds case by Unicode's rules, as VBScript does; the
    // translated pattern spells out every class, so UCP changes nothing else.
    uint32_t options = BaseOptions;
    if (ignoreCase)
        options |= PCRE2_CASELESS | PCRE2_UCP;
    pcre2_code *code = compileCode(source.pcre, options);
    if (!code)
        return makeRegexError(regex_errors::SyntaxError);

    auto compiled = std::make_shared<Compiled>();
    compiled->code = code;
    compiled->groups = size_t(source.captureCount);
    compiled->options = options;
    compiled->watchedSource = withCallouts(source);
    return RegexPattern(std::move(compiled));
}

size_t RegexPattern::groupCount() const
{
    return m_compiled->groups;
}

int RegexPattern::trySearch(std::u16string_view subject, size_t start, RegexMatch &match, bool &found,
                            const Watch &keepGoing) const
{
    Search search(m_compiled->code, keepGoing);
    const Outcome outcome = m_compiled->find(subject, start, search, match);
    found = outcome == Outcome::Found;
    return Compiled::errorOf(outcome);
}

bool RegexPattern::search(std::u16string_view subject, size_t start, RegexMatch &match) const
{
    bool found = false;
    trySearch(subject, start, match, found);
    return found;
}

int RegexPattern::tryMatches(std::u16string_view subject, bool global, std::vector<RegexMatch> &out,
                             const Watch &keepGoing) const
{
    out.clear();
    // Each match moves into the list; the next search refills the groups.
    return m_compiled->forEach(subject, global, keepGoing, [&](RegexMatch &match) { out.push_back(std::move(match)); });
}

std::vector<RegexMatch> RegexPattern::matches(std::u16string_view subject, bool global) const
{
    std::vector<RegexMatch> out;
    tryMatches(subject, global, out);
    return out;
}

int RegexPattern::tryReplace(std::u16string_view subject, std::u16string_view replacement, bool global,
                             std::u16string &out, const Watch &keepGoing) const
{
    const Replacement pieces(replacement, m_compiled->groups);
    out.clear();
    out.reserve(subject.size());
    size_t copied = 0; // subject text up to here is already in `out`
    const int error = m_compiled->forEach(subject, global, keepGoing, [&](const RegexMatch &match) {
        out.append(subject.substr(copied, match.index - copied));
        pieces.appendTo(out, subject, match);
        copied = match.index + match.length;
    });
    if (error != 0) {
        out.assign(subject);
        return error;
    }
    out.append(subject.substr(copied));
    return 0;
}

std::u16string RegexPattern::replace(std::u16string_view subject, std::u16string_view replacement,
                                     bool global) const
{
    std::u16string out;
    tryReplace(subject, replacement, global, out);
    return out;
}

} // namespace vbs
