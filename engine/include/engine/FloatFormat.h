// Numbers as the stored XML records write them: shortest round-trip digits, invariant culture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The shortest digits that read back to the same value, in plain notation ("0.1", "100",
// "-2.5") and in "E" notation only for decimal exponents below -4 or from 15 up ("1E-05",
// "1.5E+15"); "INF", "-INF", "NaN"; negative zero as "-0".
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// The same text appended to `out`, for writers that build a document without temporaries.
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

// Invariant-culture parsing of the forms above and of ordinary ones ("1e-5", "+3", ".5"),
// with surrounding XML whitespace. Anything else, and values beyond the type's range, are
// none: a stored number is never guessed. Values too small for the type read as zero.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

// The text without the XML white space (space, tab, line feed, carriage return) around it.
std::string_view TrimXmlSpace(std::string_view text);

}  // namespace Engine
