/*
 * Checks number formatting, rounding and placeholder filling against tables of literal
 * expectations, with each loop streaming its input into the failure message so that a broken row
 * can be found. Mode and its EnumName overload supply an enum argument for Format, whose expected
 * text for Mode::SuperSet is the name that EnumName returns.
 */
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/errors.h"

namespace platform {

enum class Mode { Consistent, SuperSet };
std::string_view EnumName(Mode mode) { return mode == Mode::SuperSet ? "SuperSet" : "Consistent"; }

namespace {

TEST(FloatToTextTest, GeneralFormWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {10.f, "10"},
      {12.5f, "12.5"},
      {15.000001f, "15"},
      {0.1f, "0.1"},
      {100.f, "100"},
      {150.f, "150"},
      {0.f, "0"},
      {-2.5f, "-2.5"},
      {1234567.f, "1234567"},
      {12345678.f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1.f / 3.f, "0.3333333"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {std::nanf(""), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
}

TEST(RoundHalfEvenTest, ExactHalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    double rounded;
  } cases[] = {{12.5, 12}, {13.5, 14}, {37.5, 38}, {-0.5, -0.0}, {2.4999, 2}, {0.5, 0}, {1.5, 2}};
  // EXPECT_EQ compares doubles with ==, for which -0.0 equals 0.0, so the row for -0.5 passes with
  // either sign of zero.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(FormatTest, FillsNumberedPlaceholders) {
  EXPECT_EQ(Format("v.{0}.{1}.{2}", 2, 5, 13), "v.2.5.13");
  EXPECT_EQ(Format("v.{0}.{1}.{2}", -1, 0, 2147483647), "v.-1.0.2147483647");
  EXPECT_EQ(Format("{1}-{0}-{1}", "a", std::string("b")), "b-a-b");
  EXPECT_EQ(Format("mode:{0} {{literal}}", Mode::SuperSet), "mode:SuperSet {literal}");
  EXPECT_EQ(Format("{0}%", 12.5f), "12.5%");
  EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(FormatTest, BadPatternsNameThePattern) {
  // One argument is passed, so 0 is the only valid index and {1} is already out of range; the
  // other patterns are malformed in themselves.
  for (const char* pattern : {"{1}", "{0", "x}", "{a}", "{}"}) {
    try {
      (void)Format(pattern, 1);
      ADD_FAILURE() << "no error for " << pattern;
    } catch (const ArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(pattern), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace platform
