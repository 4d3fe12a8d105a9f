// Numbers keep the text that stored records have always had, and read back exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "engine/FloatFormat.h"

namespace {

// Pins down how numbers become text and how text becomes numbers. Tables fix the exact spelling of
// floats and doubles, the inputs that parsing accepts and those it must refuse. Random bit
// patterns then go through formatting and parsing and must come back identical, which ties the two
// directions together. Integers have a stricter table of their own.
TEST(FloatFormat, FloatsInPlainAndExponentNotation) {
  const float inf = std::numeric_limits<float>::infinity();
  // Plain notation covers 0.0001 up to 1e14. From 1e15 upwards and 1e-5 downwards the text uses E,
  // a sign and at least two exponent digits. Digits are the fewest that still identify the float,
  // so the smallest denormal, about 1.4e-45, is written as 1E-45.
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {1.3f, "1.3"},
      {0.3f, "0.3"},
      {0.0001f, "0.0001"},
      {0.00012f, "0.00012"},
      {12345.5f, "12345.5"},
      {100.0f, "100"},
      {-2.5f, "-2.5"},
      {1.0f, "1"},
      {16777216.0f, "16777216"},
      {1e14f, "100000000000000"},
      {1e-5f, "1E-05"},
      {1.5e-5f, "1.5E-05"},
      {-9.5e-7f, "-9.5E-07"},
      {1e15f, "1E+15"},
      {1.2345678e20f, "1.2345678E+20"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {inf, "INF"},
      {-inf, "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::FormatFloat(c.value), c.text) << c.text;
}

TEST(FloatFormat, DoublesUseTheirOwnShortestDigits) {
  // The same float and double literal can differ in text: 0.1f widened to double is no longer the
  // double nearest 0.1, so it needs 17 digits. The exponent limits are the same as for floats.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {static_cast<double>(0.1f), "0.10000000149011612"},
      {1e-5, "1E-05"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {4.9e-324, "5E-324"},
      {-0.0, "-0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::FormatDouble(c.value), c.text) << c.text;
}

TEST(FloatFormat, ParsesTheWrittenFormsAndOrdinaryOnes) {
  // Space around a number is accepted, but not inside it. A value too small for a float becomes
  // zero and keeps its sign, whereas one too large, such as 1e39, is refused instead of turning
  // into infinity. A zero mantissa stays zero whatever its exponent.
  struct Case {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"0.1", 0.1f},          {"1E-05", 1e-5f},         {"1e-5", 1e-5f},
      {"1.5E+15", 1.5e15f},   {" 1.5 ", 1.5f},          {"\t-2\r\n", -2.0f},
      {"+3", 3.0f},           {".5", 0.5f},             {"5.", 5.0f},
      {"007", 7.0f},          {"1e-50", 0.0f},          {"-1e-50", -0.0f},
      {"0e999999999999", 0.0f}, {"", std::nullopt},     {"  ", std::nullopt},
      {"abc", std::nullopt},  {"1.2.3", std::nullopt},  {"1e", std::nullopt},
      {"e5", std::nullopt},   {".", std::nullopt},      {"0x10", std::nullopt},
      {"1,5", std::nullopt},  {"- 1", std::nullopt},    {"1 2", std::nullopt},
      {"inf", std::nullopt},  {"nan", std::nullopt},    {"1e39", std::nullopt},
      {"-1e39", std::nullopt}, {"1e99999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<float> parsed = Engine::ParseFloat(c.text);
    // Must be fatal: when only one side has a value, the comparisons below would read an empty
    // optional.
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (!parsed) continue;
    EXPECT_EQ(*parsed, *c.value) << c.text;
    // Equality treats 0 and -0 as the same, so the sign is checked apart; the "-1e-50" row depends
    // on it.
    EXPECT_EQ(std::signbit(*parsed), std::signbit(*c.value)) << c.text;
  }
  // The special values are accepted only in the spelling that formatting writes; the table above
  // refuses "inf" and "nan".
  EXPECT_EQ(Engine::ParseFloat("INF"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Engine::ParseFloat("-INF"), -std::numeric_limits<float>::infinity());
  // NaN is unequal even to itself, so it needs isnan instead of a comparison.
  EXPECT_TRUE(std::isnan(*Engine::ParseFloat("NaN")));
  EXPECT_TRUE(std::signbit(*Engine::ParseFloat("-0")));
  // Doubles have their own range: 1e39 is too large for a float but fits here, while 1e309 exceeds
  // the largest double, about 1.8e308.
  EXPECT_EQ(Engine::ParseDouble("1e39"), 1e39);
  EXPECT_EQ(Engine::ParseDouble("1e309"), std::nullopt);
  EXPECT_EQ(Engine::ParseDouble("0.1"), 0.1);
}

TEST(FloatFormat, EveryTextReadsBackToTheSameBits) {
  // A fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int i = 0; i < 200000; ++i) {
    // Drawing raw bits rather than values reaches denormals, infinities, both signs and extreme
    // exponents.
    std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Many bit patterns are NaN, but the text "NaN" does not say which one, so their bits cannot
    // survive the trip.
    if (std::isnan(value)) continue;
    std::optional<float> back = Engine::ParseFloat(Engine::FormatFloat(value));
    ASSERT_TRUE(back) << Engine::FormatFloat(value);
    std::uint32_t backBits;
    std::memcpy(&backBits, &*back, sizeof backBits);
    // Comparing bits is stricter than comparing values, as it also tells -0 from 0.
    ASSERT_EQ(backBits, bits) << Engine::FormatFloat(value);
  }
  // Doubles need 64 random bits each, hence the wider generator.
  std::mt19937_64 random64(99);
  for (int i = 0; i < 50000; ++i) {
    std::uint64_t bits = random64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isnan(value)) continue;
    std::optional<double> back = Engine::ParseDouble(Engine::FormatDouble(value));
    ASSERT_TRUE(back) << Engine::FormatDouble(value);
    std::uint64_t backBits;
    std::memcpy(&backBits, &*back, sizeof backBits);
    ASSERT_EQ(backBits, bits) << Engine::FormatDouble(value);
  }
}

TEST(FloatFormat, IntegersStrictly) {
  struct Case {
    const char* text;
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    // The rows just past either limit must be refused, not wrapped or clamped.
    std::optional<int> value;
  } cases[] = {
      {"42", 42},
      {" -7 ", -7},
      {"+5", 5},
      {"0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"12a", std::nullopt},
      {"0x1F", std::nullopt},
      {"1 000", std::nullopt},
  };
  // Comparing optionals keeps a refusal apart from a parsed 0.
  for (const Case& c : cases) EXPECT_EQ(Engine::ParseInt(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
