/*
 * Runs the scrsize program on a headless screen of a given size and checks its status and both
 * output streams. Good sizes must give exact bytes, compared as hexadecimal text so that a failure
 * stays readable; malformed settings must give status 2 and one line that names the variable and
 * its value. Both sets of cases are parameterised suites.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using vuro::testing::run_child;

namespace {

// The loop variable is unsigned so that a byte such as 0x89 prints as 89 and is not sign-extended
// to ffffff89. A space follows every byte, the last included, so expected strings end in one too.
std::string hex(const std::string& bytes) {
    std::string text;
    char digits[4];
    for (unsigned char byte : bytes) {
        snprintf(digits, sizeof digits, "%02x ", byte);
        text += digits;
    }
    return text;
}

struct screen_case {
    const char* screen;
    const char* expected_hex;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type.
void PrintTo(const screen_case& c, std::ostream* os) {
    *os << c.screen;
}

class scrsize_prints : public ::testing::TestWithParam<screen_case> {};

TEST_P(scrsize_prints, the_shift_jis_line_of_the_headless_screen) {
    auto result = run_child(VURO_SCRSIZE, {},
                            {{"VURO_DISPLAY", "headless"}, {"VURO_SCREEN", GetParam().screen}});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(hex(result.out), GetParam().expected_hex);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    screens, scrsize_prints,
    ::testing::Values(screen_case{"800x600", "89 f0 91 9c 93 78 3a 38 30 30 81 7e 36 30 30 0a "},
                      // Width first, height second, as many digits as needed.
                      screen_case{"32767x7", "89 f0 91 9c 93 78 3a 33 32 37 36 37 81 7e 37 0a "}));

TEST(scrsize, default_headless_screen_is_1024x768) {
    // The empty value removes VURO_SCREEN, so a setting inherited from the caller cannot change
    // the result.
    auto result = run_child(VURO_SCRSIZE, {}, {{"VURO_DISPLAY", "headless"}, {"VURO_SCREEN", ""}});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(hex(result.out), "89 f0 91 9c 93 78 3a 31 30 32 34 81 7e 37 36 38 0a ");
}

struct bad_setting {
    const char* variable;
    const char* value;
};

void PrintTo(const bad_setting& s, std::ostream* os) {
    *os << s.variable << '=' << s.value;
}

class scrsize_refuses : public ::testing::TestWithParam<bad_setting> {};

TEST_P(scrsize_refuses, a_malformed_setting_with_status_2_and_one_line) {
    auto [variable, value] = GetParam();
    // The case's own pair comes last because later pairs overwrite earlier ones: for VURO_DISPLAY,
    // x11 replaces headless.
    auto result = run_child(VURO_SCRSIZE, {}, {{"VURO_DISPLAY", "headless"}, {variable, value}});
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(variable), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(value), std::string::npos) << result.err;
    // For empty text find gives npos and size() - 1 wraps round to the same value, so the check
    // below would pass.
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    settings, scrsize_refuses,
    ::testing::Values(bad_setting{"VURO_SCREEN", "800x"}, bad_setting{"VURO_SCREEN", "800*600"},
                      bad_setting{"VURO_SCREEN", "0x600"}, bad_setting{"VURO_SCREEN", "-800x600"},
                      bad_setting{"VURO_SCREEN", "800x600x"},
                      bad_setting{"VURO_SCREEN", "40000x600"}, bad_setting{"VURO_DISPLAY", "x11"}));

} // namespace
