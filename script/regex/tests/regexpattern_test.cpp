#include "script/regex/regexpattern.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace vbs;

namespace {

enum Flags { None = 0, IgnoreCase = 1, Multiline = 2 };

RegexPattern compileOrDie(std::u16string_view pattern, int flags = None)
{
    auto compiled = RegexPattern::compile(pattern, flags & IgnoreCase, flags & Multiline);
    if (auto *error = std::get_if<RegexError>(&compiled)) {
        ADD_FAILURE() << "pattern refused with error " << error->number;
        return std::get<RegexPattern>(RegexPattern::compile(u"(?!)", false, false));
    }
    return std::get<RegexPattern>(std::move(compiled));
}

// Every match as "value@index", joined by spaces.
std::string describe(const RegexPattern &re, std::u16string_view subject, bool global = true)
{
    std::string text;
    for (const RegexMatch &m : re.matches(subject, global)) {
        if (!text.empty())
            text += ' ';
        for (char16_t c : subject.substr(m.index, m.length))
            text += c < 0x80 ? char(c) : '#';
        text += '@' + std::to_string(m.index);
    }
    return text;
}

// A test name made of the description's letters.
std::string testName(const char *what)
{
    std::string name;
    bool upper = true;
    for (const char *p = what; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

struct MatchCase {
    const char *what;
    std::u16string pattern;
    int flags;
    std::u16string subject;
    std::string expected; // every match, global
};

void PrintTo(const MatchCase &c, std::ostream *os) { *os << c.what; }

class RegexMatchTable : public testing::TestWithParam<MatchCase> {};

TEST_P(RegexMatchTable, FindsWhatVBScriptFinds)
{
    const MatchCase &c = GetParam();
    EXPECT_EQ(describe(compileOrDie(c.pattern, c.flags), c.subject), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Regex, RegexMatchTable, testing::Values(
    // Line terminators: '.' stops at LF only; '$' is the very end without Multiline.
    MatchCase{"dot skips line feed only", u".", None, u"a\nb\r", "a@0 b@2 \r@3"},
    MatchCase{"dollar not before final newline", u"a$", None, u"a\n", ""},
    MatchCase{"caret only at start", u"^a", None, u"aaa", "a@0"},
    MatchCase{"multiline at CR and LF", u"^\\w+$", Multiline, u"one\r\ntwo\rthree", "one@0 two@5 three@9"},
    MatchCase{"multiline empty lines", u"^$", Multiline, u"a\n\nb", "@2"},
    // Shorthand classes are ASCII, even with IgnoreCase (which folds Unicode case).
    MatchCase{"digit ascii", u"\\d", None, u"\u0663" u"5", "5@1"},
    MatchCase{"space ascii", u"\\s", None, u"\u00a0 \t", " @1 \t@2"},
    MatchCase{"word ignores kelvin sign", u"\\w", IgnoreCase, u"\u212A" u"k", "k@1"},
    MatchCase{"word boundary ascii", u"\\bB", IgnoreCase, u"\u00e9" u"b", "b@1"},
    MatchCase{"not word boundary", u"a\\B", None, u"a ab", "a@2"},
    MatchCase{"unicode case folding", u"\u00e9", IgnoreCase, u"\u00c9", "#@0"},
    MatchCase{"class in ignorecase", u"[a-c]+", IgnoreCase, u"xAbC", "AbC@1"},
    // Classes as in JavaScript.
    MatchCase{"negated empty class is any", u"[^]", None, u"\n", "\n@0"},
    MatchCase{"empty class matches nothing", u"[]a]", None, u"a]", ""},
    MatchCase{"hyphen beside shorthand", u"[\\d-z]+", None, u"a-9z", "-9z@1"},
    MatchCase{"backspace in class", u"[\\b]", None, u"b\b", "\b@1"},
    MatchCase{"bracket in class", u"[[:a]+", None, u"x[:a", "[:a@1"},
    MatchCase{"negated shorthands in class", u"[^\\D][\\S]", None, u"1 12a", "12@2"},
    MatchCase{"not word in class", u"[\\W]", None, u"a_b-", "-@3"},
    MatchCase{"escaped bracket", u"[\\]]", None, u"a]", "]@1"},
    // Escapes.
    MatchCase{"octal three digits", u"\\101", None, u"zA", "A@1"},
    MatchCase{"octal nul", u"a\\0", None, std::u16string(u"a\0", 2), std::string("a\0@0", 4)},
    MatchCase{"reference beyond groups is octal", u"(a)\\2", None, u"a\u0002", "a\u0002@0"},
    MatchCase{"eight is itself", u"\\8", None, u"x8", "8@1"},
    MatchCase{"forward reference is octal", u"\\1(a)", None, u"\u0001a", "\u0001a@0"},
    MatchCase{"two digit reference splits", u"(a)\\10", None, u"aa0", "aa0@0"},
    MatchCase{"control letter", u"\\cJ", None, u"a\n", "\n@1"},
    MatchCase{"control without letter", u"\\c1", None, u"\\c1", "\\c1@0"},
    MatchCase{"hex escape", u"\\x41\\u0042", None, u"AB", "AB@0"},
    MatchCase{"short hex is letter", u"\\x4g\\u00", None, u"x4gu00", "x4gu00@0"},
    MatchCase{"identity escapes", u"\\Q\\A\\z\\-", None, u"QAz-", "QAz-@0"},
    MatchCase{"vertical tab and form feed", u"\\v\\f", None, u"\v\f", "\v\f@0"},
    // Braces and quantifiers.
    MatchCase{"brace without quantifier", u"a{", None, u"a{", "a{@0"},
    MatchCase{"brace with letters", u"x{a}", None, u"x{a}", "x{a}@0"},
    MatchCase{"open upper bound", u"a{2,}", None, u"aaaa a", "aaaa@0"},
    MatchCase{"exact count", u"a{2}", None, u"aaa", "aa@0"},
    MatchCase{"lazy range", u"a{1,3}?", None, u"aa", "a@0 a@1"},
    MatchCase{"quantified lookahead", u"(?=a)*a", None, u"a", "a@0"},
    // Groups and references.
    MatchCase{"unset reference is empty", u"(a)?b\\1", None, u"b", "b@0"},
    MatchCase{"reference to own group", u"(a\\1)", None, u"a", "a@0"},
    MatchCase{"reference ignores case", u"(a)\\1", IgnoreCase, u"aA", "aA@0"},
    MatchCase{"negative lookahead", u"a(?!b)", None, u"ab ac", "a@3"},
    // Empty matches advance one unit at a time.
    MatchCase{"empty matches", u"x*", None, u"ab", "@0 @1 @2"},
    MatchCase{"empty after nonempty", u"a*", None, u"baaa", "@0 aaa@1 @4"},
    MatchCase{"lone surrogate", u".", None, u"\xD800", "#@0"},
    MatchCase{"empty pattern", u"", None, u"ab", "@0 @1 @2"}),
    [](const testing::TestParamInfo<MatchCase> &info) { return testName(info.param.what); });

TEST(Regex, NonGlobalFindsFirstOnly)
{
    EXPECT_EQ(describe(compileOrDie(u"\\d+"), u"a12b345", false), "12@1");
}

TEST(Regex, SearchStartsAtOffset)
{
    const RegexPattern re = compileOrDie(u"a");
    RegexMatch m;
    ASSERT_TRUE(re.search(u"abcabc", 1, m));
    EXPECT_EQ(m.index, 3u);
    EXPECT_FALSE(re.search(u"abc", 4, m));
    // '^' keeps meaning the subject's start when the search starts later.
    EXPECT_FALSE(compileOrDie(u"^b").search(u"ab", 1, m));
    EXPECT_TRUE(compileOrDie(u"^b", Multiline).search(u"a\nb", 1, m));
}

TEST(Regex, GroupsThatDidNotTakePartAreEmpty)
{
    const RegexPattern re = compileOrDie(u"(a)|(b)(c)?");
    RegexMatch m;
    ASSERT_TRUE(re.search(u"b", 0, m));
    ASSERT_EQ(m.groups.size(), 3u);
    EXPECT_FALSE(m.groups[0].has_value());
    EXPECT_EQ(m.groups[1], std::u16string(u"b"));
    EXPECT_FALSE(m.groups[2].has_value());
    EXPECT_EQ(re.groupCount(), 3u);

    // An empty capture is a value, not a missing one.
    ASSERT_TRUE(compileOrDie(u"(x*)b").search(u"b", 0, m));
    EXPECT_EQ(m.groups[0], std::u16string());
}

TEST(Regex, LookaheadsAndNonCapturingGroupsDoNotCount)
{
    const RegexPattern re = compileOrDie(u"(?:a)(?=b)(b)");
    EXPECT_EQ(re.groupCount(), 1u);
    RegexMatch m;
    ASSERT_TRUE(re.search(u"ab", 0, m));
    EXPECT_EQ(m.groups[0], std::u16string(u"b"));
}

struct ErrorCase {
    std::u16string pattern;
    int number;
};

void PrintTo(const ErrorCase &c, std::ostream *os) { *os << "error " << c.number; }

class RegexErrorTable : public testing::TestWithParam<ErrorCase> {};

TEST_P(RegexErrorTable, RefusesWithVBScriptsNumber)
{
    const ErrorCase &c = GetParam();
    auto compiled = RegexPattern::compile(c.pattern, false, false);
    ASSERT_TRUE(std::holds_alternative<RegexError>(compiled)) << "accepted";
    const RegexError &error = std::get<RegexError>(compiled);
    EXPECT_EQ(error.number, c.number);
    EXPECT_FALSE(error.description.empty());
}

INSTANTIATE_TEST_SUITE_P(Regex, RegexErrorTable, testing::Values(
    ErrorCase{u"(unclosed", 5020},
    ErrorCase{u"((a)", 5020},
    ErrorCase{u"[abc", 5019},
    ErrorCase{u"[a\\", 5019},
    ErrorCase{u"*a", 5018},
    ErrorCase{u"a|+", 5018},
    ErrorCase{u"a**", 5018},
    ErrorCase{u"a+??", 5018},
    ErrorCase{u"{1}", 5018},
    ErrorCase{u"^*", 5018},
    ErrorCase{u"\\b+", 5018},
    ErrorCase{u"(*UTF)a", 5018},
    ErrorCase{u"[z-a]", 5021},
    ErrorCase{u"a{3,1}", 5017},
    ErrorCase{u"a)", 5017},
    ErrorCase{u"\\", 5017},
    ErrorCase{u"(?<n>a)", 5017},
    ErrorCase{u"(?<=a)b", 5017},
    ErrorCase{u"(?i)a", 5017},
    ErrorCase{u"(?", 5017}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return "case" + std::to_string(info.index); });

TEST(Regex, ErrorDescriptionsAreVBScripts)
{
    auto compiled = RegexPattern::compile(u"(a", false, false);
    EXPECT_EQ(std::get<RegexError>(compiled).description, u"Expected ')' in regular expression");
    compiled = RegexPattern::compile(u"a)", false, false);
    EXPECT_EQ(std::get<RegexError>(compiled).description, u"Syntax error in regular expression");
}

TEST(Regex, RunawayBacktrackingIsReportedNotHidden)
{
    const RegexPattern re = compileOrDie(u"(a+)+(b|c)");
    const std::u16string subject = std::u16string(40, u'a') + u"d";
    std::vector<RegexMatch> found;
    EXPECT_EQ(re.tryMatches(subject, false, found), 28);
    std::u16string replaced;
    EXPECT_EQ(re.tryReplace(subject, u"x", true, replaced), 28);
    EXPECT_EQ(replaced, subject); // nothing half-replaced
}

TEST(Regex, LongSubjectsRunPastTheDefaultJitStack)
{
    // A group repeated over a long subject needs more stack than JIT's default.
    const std::u16string subject = std::u16string(200000, u'a') + u"b";
    RegexMatch m;
    ASSERT_TRUE(compileOrDie(u"(a|c)*b").search(subject, 0, m));
    EXPECT_EQ(m.length, subject.size());
}

} // namespace

// A watched match is not bounded by steps: it goes on while its watch says so
// (and finds what it would find), and stops when the watch says no; a Replace
// stopped half-way changes nothing.
TEST(Regex, AWatchedMatchRunsPastTheQuickLimitUntilItsWatchStopsIt)
{
    const RegexPattern re = compileOrDie(u"(a+)+$");
    const std::u16string longMiss = std::u16string(25, u'a') + u"b";
    RegexMatch m;
    bool found = true;
    EXPECT_EQ(re.trySearch(longMiss, 0, m, found), 28); // no watch: the quick limit
    int asked = 0;
    EXPECT_EQ(re.trySearch(longMiss, 0, m, found, [&] { return ++asked > 0; }), 0);
    EXPECT_FALSE(found);
    EXPECT_GT(asked, 0);

    const std::u16string endless = std::u16string(60, u'a') + u"b";
    asked = 0;
    EXPECT_EQ(re.trySearch(endless, 0, m, found, [&] { return ++asked < 100; }), regex_errors::Stopped);
    EXPECT_EQ(asked, 100);
    std::u16string replaced;
    const std::u16string subject = u"aab" + std::u16string(60, u'a') + u"c";
    asked = 0;
    const RegexPattern global = compileOrDie(u"(a+)+b|(a+)+$");
    EXPECT_EQ(global.tryReplace(subject, u"x", true, replaced, [&] { return ++asked < 100; }),
              regex_errors::Stopped);
    EXPECT_EQ(replaced, subject);
}

// A watch may fail (the engine's hooks can throw): the exception comes out of
// the search once PCRE2 has returned, and the next search works.
TEST(Regex, AnExceptionFromTheWatchLeavesTheSearch)
{
    const RegexPattern re = compileOrDie(u"(a+)+$");
    const std::u16string endless = std::u16string(60, u'a') + u"b";
    RegexMatch m;
    bool found = false;
    EXPECT_THROW(re.trySearch(endless, 0, m, found, [] () -> bool { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_EQ(re.trySearch(u"xaa", 0, m, found, [] { return true; }), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(m.index, 1u);
}

// The watch may run a script that matches too, on the same thread, while the
// watched match waits in its callout: each has its own matcher stack.
TEST(Regex, AMatchInsideTheWatchLeavesTheWatchedMatchWhole)
{
    const RegexPattern outer = compileOrDie(u"(a+)+c|(a*)b");
    const RegexPattern inner = compileOrDie(u"x+y|(z+)");
    const std::u16string subject = std::u16string(25, u'a') + u"b";
    int innerRight = 0, asked = 0;
    const auto watch = [&] {
        if (++asked > 3)
            return true;
        RegexMatch m;
        bool found = false;
        if (inner.trySearch(u"xxxzz", 0, m, found, [] { return true; }) == 0 && found && m.index == 3
            && m.length == 2)
            ++innerRight;
        return true;
    };
    std::vector<RegexMatch> all;
    ASSERT_EQ(outer.tryMatches(subject, false, all, watch), 0);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].index, 0u);
    EXPECT_EQ(all[0].length, subject.size());
    ASSERT_TRUE(all[0].groups[1].has_value());
    EXPECT_EQ(all[0].groups[1]->size(), 25u);
    EXPECT_GT(asked, 3);
    EXPECT_EQ(innerRight, 3);
}
