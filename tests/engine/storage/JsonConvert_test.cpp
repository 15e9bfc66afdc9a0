/*
 * Checks both directions of the conversion between JSON text and named ints: intMapToJson writes
 * pairs as one object, and intMapFromJson returns either a map of optional ints or an error text.
 */
#include "engine/storage/JsonConvert.h"

#include <gtest/gtest.h>

using engine::intMapFromJson;
using engine::intMapToJson;

namespace {

TEST(JsonConvert, WritesOneObjectInTheGivenOrder) {
  EXPECT_EQ(intMapToJson({{"Lives", 3}, {"Score", 0}, {"Missiles", 50}, {"Sheilds", -1}}),
            R"({"Lives":3,"Score":0,"Missiles":50,"Sheilds":-1})");
  EXPECT_EQ(intMapToJson(std::vector<std::pair<std::string, int>>{}), "{}");
  // What is written reads back.
  auto back = intMapFromJson(intMapToJson({{"Lives", 2147483647}, {"Score", -2147483647 - 1}}));
  ASSERT_TRUE(back);
  EXPECT_EQ(back.value->at("Lives"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int literal, so -2147483648 would
  // have a wider type.
  EXPECT_EQ(back.value->at("Score"), -2147483647 - 1);
}

TEST(JsonConvert, KeepsMembersThatAreNoIntAsNothing) {
  // A member that is no int stays in the map with an empty optional, so its name is not lost. 7.0
  // counts as 7, while 1e10 is whole but too large.
  auto parsed = intMapFromJson(R"( { "a": 5, "b": 7.0, "c": 2.5, "d": "5", "e": null,
      "f": 2147483648, "g": -2147483649, "h": 1e10, "i": true, "j": [1], "k": -3 } )");
  ASSERT_TRUE(parsed) << parsed.error;
  const std::map<std::string, std::optional<int>> expected{
      {"a", 5},  {"b", 7},  {"c", {}}, {"d", {}}, {"e", {}}, {"f", {}},
      {"g", {}}, {"h", {}}, {"i", {}}, {"j", {}}, {"k", -3}};
  EXPECT_EQ(*parsed.value, expected);
}

TEST(JsonConvert, MalformedTextGivesAReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {Case{"", "not valid JSON"}, Case{"{\"Lives\":", "not valid JSON"},
                        Case{"[1,2]", "not a JSON object"}, Case{"5", "not a JSON object"},
                        Case{"{} {}", "not valid JSON"}}) {
    auto parsed = intMapFromJson(c.text);
    EXPECT_FALSE(parsed) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
}

}  // namespace
