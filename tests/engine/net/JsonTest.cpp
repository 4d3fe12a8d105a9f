// Outside JSON is bounded before it is parsed: size, nesting (also inside strings, which do not
// count) and malformed text.
#include <gtest/gtest.h>

#include "engine/Json.h"

namespace {

TEST(Json, SizeAndDepthCapsComeBeforeParsing) {
  struct Row {
    std::string text;
    bool ok;
    std::string error;
  };
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  const std::vector<Row> rows = {
      {R"({"name": "Drum Rush", "version": 3})", true, ""},
      {"null", true, ""},
      {std::string(20, '[') + std::string(20, ']'), true, ""},
      {deep, false, "deeper"},
      // Brackets inside strings are text, not nesting.
      {"{\"a\": \"" + std::string(100, '[') + "\\\"\"}", true, ""},
      {std::string(70 * 1024, ' ') + "1", false, "larger"},
      {R"({"name": "Drum Rush", "version": )", false, "Malformed"},
      {"<html>not json</html>", false, "Malformed"},
  };
  for (const Row& row : rows) {
    std::string error;
    auto document = Engine::ParseJson(row.text, {}, &error);
    EXPECT_EQ(document.has_value(), row.ok) << row.text.substr(0, 60);
    if (!row.ok) {
      EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
  }
}

}  // namespace
