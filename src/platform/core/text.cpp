#include "platform/core/text.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "platform/core/errors.h"

namespace platform {

std::string FloatToText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  // printf writes the exponent with at least two digits and a sign ("1E+07"), as wanted.
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  return buffer;
}

double RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which the host never changes from
  // round-to-nearest-even; keep that explicit instead of relying on it.
  const int previous = std::fegetround();
  if (previous != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  if (previous != FE_TONEAREST) std::fesetround(previous);
  return rounded;
}

std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '{') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      const std::size_t close = pattern.find('}', i);
      if (close == std::string_view::npos)
        throw ArgumentError("Format pattern '" + std::string(pattern) + "' has an unclosed '{'.");
      const std::string_view digits = pattern.substr(i + 1, close - i - 1);
      std::size_t index = 0;
      if (digits.empty())
        throw ArgumentError("Format pattern '" + std::string(pattern) + "' has an empty placeholder.");
      for (char d : digits) {
        if (d < '0' || d > '9')
          throw ArgumentError("Format pattern '" + std::string(pattern) + "' has a placeholder that is not a number.");
        index = index * 10 + static_cast<std::size_t>(d - '0');
      }
      if (index >= args.size())
        throw ArgumentError("Format pattern '" + std::string(pattern) + "' refers to argument " +
                            std::to_string(index) + " but has " + std::to_string(args.size()) + ".");
      out += args[index];
      i = close;
    } else if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw ArgumentError("Format pattern '" + std::string(pattern) + "' has an unmatched '}'.");
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace platform
