// Shortest round-trip number text and strict invariant parsing for the stored XML records.
#include "engine/FloatFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

// Exponents outside [-4, 15) switch to "E" notation, as the stored records have always had it.
constexpr int PLAIN_MIN_EXPONENT = -4;
constexpr int PLAIN_END_EXPONENT = 15;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Appends to `out` without clearing it. It is a template so that the shortest digits are found for
// the type itself: 0.1f gives "0.1", not the longer digits of its double value.
template <class F>
void AppendFloating(std::string& out, F value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
    return;
  }
  // Reads the sign bit rather than comparing with zero, so negative zero is written as "-0" and
  // keeps its sign when read back.
  if (std::signbit(value)) out += '-';
  if (value == 0) {
    out += '0';
    return;
  }

  // Shortest digits in scientific form ("d.dddde+XX") give the digit string and the exponent.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                              std::chars_format::scientific);
  std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t ePos = sci.find('e');
  std::string_view mantissa = sci.substr(0, ePos);
  int exponent = 0;
  std::string_view expText = sci.substr(ePos + 1);
  // std::from_chars does not accept a leading '+', which to_chars writes for exponents of zero and
  // above.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

  // Shortest round-trip text needs at most 17 digits for a double, so 32 is enough.
  char digits[32];
  std::size_t digitCount = 0;
  for (char c : mantissa) {
    if (c != '.') digits[digitCount++] = c;
  }

  if (exponent < PLAIN_MIN_EXPONENT || exponent >= PLAIN_END_EXPONENT) {
    out += digits[0];
    if (digitCount > 1) {
      out += '.';
      out.append(digits + 1, digitCount - 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    // Pads the exponent to at least two digits: 1.5e-7 becomes "1.5E-07".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return;
  }

  if (exponent < 0) {
    out += "0.";
    // 0.00123 has digits "123" and exponent -3, so two zeros go between the point and the digits.
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits, digitCount);
    return;
  }
  std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
  // 1500 has digits "15" and four integer places, so two zeros are added. 12.5 has digits "125"
  // and two places, so it is split into "12" and "5".
  if (digitCount <= integerDigits) {
    out.append(digits, digitCount);
    out.append(integerDigits - digitCount, '0');
  } else {
    out.append(digits, integerDigits);
    out += '.';
    out.append(digits + integerDigits, digitCount - integerDigits);
  }
}

// Checks the invariant number grammar: sign, digits with an optional point (at least one
// digit), optional exponent. Returns the decimal exponent of the first significant digit so
// that a range failure can be told apart: below zero it is an underflow.
bool CheckNumberSyntax(std::string_view body, long long& leadExponent, bool& allZero) {
  std::size_t i = 0;
  int intDigits = 0;
  int fracDigits = 0;
  int firstSignificant = -1;  // index among all mantissa digits
  int digitIndex = 0;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
    if (firstSignificant < 0 && body[i] != '0') firstSignificant = digitIndex;
    ++intDigits, ++digitIndex, ++i;
  }
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      if (firstSignificant < 0 && body[i] != '0') firstSignificant = digitIndex;
      ++fracDigits, ++digitIndex, ++i;
    }
  }
  if (intDigits + fracDigits == 0) return false;
  long long exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
    std::size_t start = i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      // Stops growing once it reaches a thousand million, so a very long exponent cannot overflow;
      // the remaining digits are still consumed and checked.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (body[i] - '0');
      ++i;
    }
    if (i == start) return false;
    if (negative) exponent = -exponent;
  }
  if (i != body.size()) return false;
  allZero = firstSignificant < 0;
  // "0.00123" has one integer digit and its first significant digit at index 3, giving 0 + 1 - 3 -
  // 1 = -3. "12e5" gives 5 + 2 - 0 - 1 = 6.
  leadExponent = allZero ? 0 : exponent + intDigits - firstSignificant - 1;
  return true;
}

// Handles the special words and the sign first, then lets CheckNumberSyntax judge the rest before
// converting. That check is needed because std::from_chars also takes spellings such as "inf" and
// "nan", which are refused here.
template <class F>
std::optional<F> ParseFloating(std::string_view text) {
  text = TrimXmlSpace(text);
  if (text == "INF" || text == "+INF" || text == "Infinity" || text == "+Infinity")
    return std::numeric_limits<F>::infinity();
  if (text == "-INF" || text == "-Infinity") return -std::numeric_limits<F>::infinity();
  if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();

  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long long leadExponent = 0;
  bool allZero = false;
  if (!CheckNumberSyntax(text, leadExponent, allZero)) return std::nullopt;

  F value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                std::chars_format::general);
  // from_chars reports both ends of the range with the same error, and leadExponent separates
  // them: as a double, "1e400" is refused and "1e-400" becomes 0.
  if (result.ec == std::errc::result_out_of_range) {
    if (allZero || leadExponent >= 0) return std::nullopt;  // overflow: refuse, never clamp
    value = 0;                                             // underflow: the value is tiny
  } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  // Negated last, so "-0" and a tiny negative number both give negative zero.
  return negative ? -value : value;
}

}  // namespace

void AppendFloat(std::string& out, float value) { AppendFloating(out, value); }
void AppendDouble(std::string& out, double value) { AppendFloating(out, value); }

std::string FormatFloat(float value) {
  std::string out;
  AppendFloating(out, value);
  return out;
}

std::string FormatDouble(double value) {
  std::string out;
  AppendFloating(out, value);
  return out;
}

// The range is judged for the requested type: "1e300" is refused here but accepted by ParseDouble.
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

// Accepts surrounding XML space, one optional sign and decimal digits, and nothing else. Anything
// outside the range of int is refused, not clamped.
std::optional<int> ParseInt(std::string_view text) {
  text = TrimXmlSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Asks for a digit right after the sign, because from_chars would take a '-' of its own and let
  // "+-5" through.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  // Parsed as a wider magnitude so that "-2147483648" fits.
  long long magnitude = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The pointer test refuses trailing characters, as in "12px" or "1.0".
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

// Returns a view into the caller's characters, which must outlive it. Text made only of spaces
// gives an empty view, which the number parsers then refuse.
std::string_view TrimXmlSpace(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace Engine
