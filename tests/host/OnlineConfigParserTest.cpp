/*
 * Checks three static helpers of Analytics against fixed inputs: finding one named item in a text
 * of {name=value} items, splitting a text at a separator, and reading a whole number from the
 * start of a text. The first two run as parameterized suites, where one test body is repeated for
 * each row of a table, so a new case is just a new row. The number checks sit together in one
 * plain test. No state passes between cases, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "host/Analytics.h"

namespace {

// An expected "" covers two outcomes that the lookup doesn't tell apart: the name is missing, or
// its item has an empty value.
struct LookupCase {
    const char* text;
    const char* name;
    const char* expected;
};

class OnlineConfigLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(OnlineConfigLookup, FindsTheValueOfTheNamedItem) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(Analytics::parseUMengOnlineConfig(c.text, c.name), c.expected)
        << "text: " << c.text << ", name: " << c.name;
}

// The first two rows ask the same text for both of its items, so a lookup that looked at just the
// first or just the last item would fail one of them.
INSTANTIATE_TEST_SUITE_P(
    NastyTexts, OnlineConfigLookup,
    ::testing::Values(LookupCase{"{ad_banner=1}{banner_start=3}", "banner_start", "3"},
                      LookupCase{"{ad_banner=1}{banner_start=3}", "ad_banner", "1"},
                      LookupCase{"{ad_banner=1}", "missing", ""}, LookupCase{"", "ad_banner", ""},
                      // Blanks are dropped everywhere, inside names and values too.
                      LookupCase{" { ad _banner \t= 1 0\n } ", "ad_banner", "10"},
                      // Only the first "=" ends the name; later ones vanish from the value.
                      LookupCase{"{url=a=b==c}", "url", "abc"}, LookupCase{"{==1}", "", "1"},
                      // A "{" inside an item starts over: the outer item is forgotten.
                      LookupCase{"{outer={inner=5}}", "inner", "5"},
                      LookupCase{"{outer={inner=5}}", "outer", ""}, LookupCase{"{a=1{b=2}", "a", ""},
                      LookupCase{"{a=1{b=2}", "b", "2"},
                      // An unclosed last item yields nothing.
                      LookupCase{"{a=1}{b=2", "b", ""},
                      // Text outside items and stray closing braces are ignored.
                      LookupCase{"junk}a=9}{a=1}tail", "a", "1"}, LookupCase{"a=9", "a", ""},
                      // The first matching item wins; names are compared exactly.
                      LookupCase{"{a=1}{a=2}", "a", "1"}, LookupCase{"{A=1}{a=2}", "a", "2"},
                      // An item without "=" is a name with an empty value.
                      LookupCase{"{flag}{flag=1}", "flag", ""},
                      LookupCase{"{winning_rate=0.35}", "winning_rate", "0.35"},
                      LookupCase{"{名字=值}", "名字", "值"}));

// The expected list {} means no pieces at all, while {""} means one empty piece; the rows below
// depend on that difference.
struct SplitCase {
    const char* text;
    char separator;
    std::vector<std::string> expected;
};

class OnlineConfigSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(OnlineConfigSplit, EverySeparatorEndsAPieceAndAnEmptyTailIsNone) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(Analytics::splitStringByChar(c.text, c.separator), c.expected) << "text: " << c.text;
}

// What follows the last separator counts as a piece if it isn't empty: "a,b," gives a and b, while
// "a,,b" keeps its empty middle. Blanks are dropped before that is decided, so "a, " gives just a.
INSTANTIATE_TEST_SUITE_P(NastyLists, OnlineConfigSplit,
                         ::testing::Values(SplitCase{"a,b", ',', {"a", "b"}},
                                           SplitCase{"a,b,", ',', {"a", "b"}},
                                           SplitCase{"a,,b", ',', {"a", "", "b"}}, SplitCase{"", ',', {}},
                                           SplitCase{",", ',', {""}}, SplitCase{",,", ',', {"", ""}},
                                           SplitCase{" a , b \t,\n", ',', {"a", "b"}},
                                           SplitCase{"a, ", ',', {"a"}}, SplitCase{"   ", ',', {}},
                                           SplitCase{"3;0;2", ';', {"3", "0", "2"}},
                                           SplitCase{"3,0,2", ';', {"3,0,2"}}));

// Reading ends at the first character that can't continue a decimal number, so "0x10" gives 0 from
// its leading zero. Text without a leading number also gives 0, which a caller can't tell from a
// real "0".
TEST(OnlineConfigNumbers, ReadLeadingDecimalDigitsAndClampOverflow) {
    EXPECT_EQ(Analytics::configInt("12"), 12);
    EXPECT_EQ(Analytics::configInt("-4"), -4);
    EXPECT_EQ(Analytics::configInt("+7"), 7);
    EXPECT_EQ(Analytics::configInt("5x"), 5);
    EXPECT_EQ(Analytics::configInt("2.9"), 2);
    EXPECT_EQ(Analytics::configInt(""), 0);
    EXPECT_EQ(Analytics::configInt("x5"), 0);
    EXPECT_EQ(Analytics::configInt("0x10"), 0);
    // This value is too large even for a signed 64-bit integer, so reading into a wider type and
    // then narrowing wouldn't be enough to pass.
    EXPECT_EQ(Analytics::configInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(Analytics::configInt("-99999999999999999999"), INT_MIN);
}

}  // namespace
