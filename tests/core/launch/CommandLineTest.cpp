/*
 * Checks that QuoteArgument leaves an argument bare unless it is empty or holds a blank, tab,
 * double quote or apostrophe, and that JoinCommandLine puts one blank between the pieces it
 * quotes. Inside the added double quotes, each double quote, dollar, backtick and backslash gets a
 * backslash in front of it, as the longest case shows.
 */
#include "launch/CommandLine.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct QuoteCase {
    std::string arg;
    std::string expected;
};

class QuoteTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTest, QuotesOnlyWhatABlankOrAQuoteWouldSplit) {
    EXPECT_EQ(QuoteArgument(GetParam().arg), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, QuoteTest,
                         ::testing::Values(QuoteCase{"kivo", "kivo"},
                                           QuoteCase{"--renderer=/opt/kivo/d3d_renderer.kvo",
                                                     "--renderer=/opt/kivo/d3d_renderer.kvo"},
                                           // Backslashes and dollars alone do not split an argument.
                                           QuoteCase{"a\\b$c", "a\\b$c"}, QuoteCase{"", "\"\""},
                                           QuoteCase{"--x=/my dir/f", "\"--x=/my dir/f\""},
                                           QuoteCase{"tab\there", "\"tab\there\""},
                                           QuoteCase{"say \"hi\" $HOME `x` \\",
                                                     "\"say \\\"hi\\\" \\$HOME \\`x\\` \\\\\""},
                                           QuoteCase{"it's", "\"it's\""}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             // CaseName turns each argument, including the empty one and those
                             // with tabs or quotes, into the suffix of the generated test name.
                             return CaseName(c.arg);
                         });

TEST(CommandLine, JoinsWithSingleBlanks) {
    // Only the argument with a blank is wrapped in quotes; an empty list gives an empty string,
    // with no stray blank.
    EXPECT_EQ(JoinCommandLine({"kivo", "12", "--a=/p q/x", "--netgame-server"}),
              "kivo 12 \"--a=/p q/x\" --netgame-server");
    EXPECT_EQ(JoinCommandLine({}), "");
}

} // namespace
