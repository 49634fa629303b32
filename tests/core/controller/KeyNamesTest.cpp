/*
 * Checks the two-way mapping between stored key codes and shown key names: the scan-code table
 * ConvertKeyName draws on, a round trip over each entry, parameterised rows of controller,
 * keyboard and malformed inputs in both directions, StoredCodeOf, and a seeded random sweep.
 * Keyboard codes are "k" plus the lower-case hex scan code and controller codes start with "j";
 * input with no match comes back as the not-assigned text.
 */
#include "controller/KeyNames.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Shorthands that fix the direction, used by the round trip and the random sweep.
std::string CodeToName(std::string_view v) {
    return ConvertKeyName(v, KeyNameDirection::CodeToName);
}
std::string NameToCode(std::string_view v) {
    return ConvertKeyName(v, KeyNameDirection::NameToCode);
}

TEST(KeyNames, TableHoldsEveryNamedScanCodeOnceInAscendingOrder) {
    auto table = KeyNameTable();
    ASSERT_EQ(table.size(), 144u);
    for (size_t i = 0; i < table.size(); ++i) {
        char code[8];
        // Rebuilds the code from the scan code with two lower-case hex digits, so scan code 0x1c
        // gives "k1c", the code the rows below map to "Return".
        std::snprintf(code, sizeof code, "k%02x", table[i].scanCode);
        EXPECT_EQ(table[i].code, code) << i;
        if (i > 0) {
            // Strictly increasing scan codes prove both the order and that no scan code repeats.
            EXPECT_LT(table[i - 1].scanCode, table[i].scanCode) << table[i].code;
        }
        // Compares each name with every earlier one, so two scan codes cannot share a name.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(table[i].name, table[j].name);
    }
    EXPECT_EQ(table.front().name, "Escape");
    EXPECT_EQ(table.back().code, "ked");
}

TEST(KeyNames, EveryTableEntryConvertsBothWays) {
    for (const auto& e : KeyNameTable()) {
        EXPECT_EQ(CodeToName(e.code), e.name) << e.code;
        EXPECT_EQ(NameToCode(e.name), e.code) << e.name;
    }
}

struct Conversion {
    const char* value;
    KeyNameDirection direction;
    const char* expected;
};

class KeyNameConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(KeyNameConversion, GivesTheStoredFormOrName) {
    EXPECT_EQ(ConvertKeyName(GetParam().value, GetParam().direction), GetParam().expected);
}

constexpr auto kToName = KeyNameDirection::CodeToName;
constexpr auto kToCode = KeyNameDirection::NameToCode;
// Shown for a code with no name; NameToCode turns it back into the empty code.
const char* const kNA = "<할당 안됨>";

// Controller codes read as "j", a pad number, then "b" and a button number or a direction word.
// Upper-case hex, a bare "j", "k54" and an empty string find nothing, and the name lookup is
// case-sensitive, so "return" fails.
INSTANTIATE_TEST_SUITE_P(
    Rules, KeyNameConversion,
    ::testing::Values(
        Conversion{"j1b3", kToName, "Joy 1 Button 3"}, Conversion{"j2b4", kToName, "Joy 2 Button 4"},
        Conversion{"j12b32", kToName, "Joy 12 Button 32"}, Conversion{"j1up", kToName, "Joy 1 Up"},
        Conversion{"j2down", kToName, "Joy 2 Down"}, Conversion{"j1left", kToName, "Joy 1 Left"},
        Conversion{"j2right", kToName, "Joy 2 Right"},
        // A controller code without a marker letter, an empty one and an unknown key.
        Conversion{"jx", kToName, kNA}, Conversion{"j", kToName, kNA}, Conversion{"k54", kToName, kNA},
        Conversion{"K1C", kToName, kNA}, Conversion{"kUnacquired", kToName, kNA},
        Conversion{"", kToName, kNA}, Conversion{"k0", kToName, "Null"}, Conversion{"k1c", kToName, "Return"},
        Conversion{"Joy 1 Up", kToCode, "j1up"}, Conversion{"Joy 2 Left", kToCode, "j2left"},
        Conversion{"Joy 2 Right", kToCode, "j2right"}, Conversion{"Joy 1 Button 3", kToCode, "j1b3"},
        Conversion{"Joy 12 Button 32", kToCode, "j12b32"}, Conversion{"Joy 3", kToCode, "j3"},
        Conversion{"Null", kToCode, "k0"}, Conversion{kNA, kToCode, ""}, Conversion{"", kToCode, kNA},
        Conversion{"return", kToCode, kNA}, Conversion{"Press Key or Button", kToCode, kNA}),
    [](const auto& info) {
        const auto& c = info.param;
        return CaseName(c.direction == KeyNameDirection::CodeToName ? "CodeToName" : "NameToCode", c.value);
    });

// Unlike NameToCode, which gives the not-assigned text for an empty or unknown name, StoredCodeOf
// gives the empty code for those and for the not-assigned text itself.
TEST(KeyNames, StoredCodeNeverCarriesTheNotAssignedText) {
    EXPECT_EQ(StoredCodeOf(kNotAssigned), "");
    EXPECT_EQ(StoredCodeOf(""), "");
    EXPECT_EQ(StoredCodeOf("Unknown name"), "");
    EXPECT_EQ(StoredCodeOf("Null"), "k0");
    EXPECT_EQ(StoredCodeOf("Joy 2 Button 4"), "j2b4");
    EXPECT_EQ(StoredCodeOf("Left Shift"), "k2a");
}

} // namespace

namespace {

// Whatever a file holds, a name is one of the known forms and converting it back is safe.
TEST(KeyNames, ArbitraryValuesGiveKnownFormsOnly) {
    const std::string alphabet = "jbudlrk0123456789 Joyutn\x01\xff;=";
    unsigned seed = 12345;
    // Linear congruential generator with a fixed seed, so every run draws the same values and a
    // failure reproduces.
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 20000; ++round) {
        std::string value;
        size_t len = next() % 12;
        for (size_t i = 0; i < len; ++i)
            value += alphabet[(next() >> 8) % alphabet.size()];
        // Half the rounds force a leading "j" so the controller-code parser sees many malformed
        // inputs.
        if (round % 2 == 0 && !value.empty())
            value[0] = 'j';
        std::string name = CodeToName(value);
        bool known = name == kNotAssigned || name == "Null" || name.rfind("Joy ", 0) == 0;
        for (const auto& e : KeyNameTable())
            known = known || name == e.name;
        EXPECT_TRUE(known) << value;
        (void)NameToCode(value);
        (void)NameToCode(name);
    }
}

} // namespace
