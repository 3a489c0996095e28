// The command line: every option read, and one clear line for every bad one.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace hg {
namespace {

TEST(Options, ReadsEveryOption) {
  // Both ways of giving a value are used: as the next argument (--seed 42) and after an equals
  // sign (--speed=3).
  const OptionsResult r = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--now",
                                        "2026-12-24T09:00:00", "--script", "-", "--dev", "--speed=3"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_TRUE(r.options.seedGiven);
  // The optional must hold a value before the next line dereferences it, so this is an ASSERT that
  // ends the test.
  ASSERT_TRUE(r.options.now);
  EXPECT_EQ(r.options.now->ToString(), "2026-12-24 09:00:00");
  EXPECT_EQ(r.options.script, "-");
  EXPECT_TRUE(r.options.dev);
  EXPECT_FLOAT_EQ(r.options.speed, 3.0f);
}

TEST(Options, DefaultsWithoutArguments) {
  const OptionsResult r = ParseOptions({});
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.options.headless);
  // seedGiven is what tells a seed chosen on the command line from none, which the number alone
  // could not show.
  EXPECT_FALSE(r.options.seedGiven);
  EXPECT_FALSE(r.options.now);
  EXPECT_TRUE(r.options.script.empty());
  EXPECT_FLOAT_EQ(r.options.speed, 1.0f);
}

// One row of the table: the arguments to parse and a piece of text that must occur somewhere in
// the error, not the full message.
struct BadOptions {
  std::vector<std::string> args;
  std::string mentions;  // the error names the problem
};

class BadOptionsTest : public testing::TestWithParam<BadOptions> {};

TEST_P(BadOptionsTest, GivesOneLine) {
  const OptionsResult r = ParseOptions(GetParam().args);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
}

// Several rows pin down an edge. "-3" after --seed is read as its value, not as another option,
// and "12abc" fails although it starts with a number. "nan" needs its own row because comparisons
// such as nan <= 0 are false, so a plain range check could let it through. "--data-dir=" has an
// equals sign but an empty value, which counts as none, and the first --now row has the right
// shape but a month of 13.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptionsTest,
    testing::Values(BadOptions{{"--bogus"}, "unknown option '--bogus'"},
                    BadOptions{{"stray"}, "unexpected argument 'stray'"},
                    BadOptions{{"--seed"}, "--seed needs a value"},
                    BadOptions{{"--seed", "-3"}, "--seed needs a whole number"},
                    BadOptions{{"--seed", "12abc"}, "--seed needs a whole number"},
                    BadOptions{{"--now", "2026-13-01T00:00:00"}, "--now needs a date"},
                    BadOptions{{"--now", "yesterday"}, "--now needs a date"},
                    BadOptions{{"--speed", "0"}, "--speed needs a number above 0"},
                    BadOptions{{"--speed", "nan"}, "--speed needs a number above 0"},
                    BadOptions{{"--script"}, "--script needs a value"},
                    BadOptions{{"--data-dir="}, "--data-dir needs a value"},
                    BadOptions{{"--headless=yes"}, "--headless takes no value"}));

}  // namespace
}  // namespace hg
