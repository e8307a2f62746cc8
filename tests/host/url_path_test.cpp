/*
 * Pins down three path functions by input and expected output: cleaning a path, decoding its
 * percent escapes and escaping it again. The cases centre on the edges, such as climbing above the
 * root, broken escapes and bytes that would end a header line.
 */
#include "url_path.hpp"

#include <gtest/gtest.h>

namespace tarnelo {
namespace {

struct CleanCase {
  const char* path;
  const char* clean;
};

TEST(CleanPath, ResolvesDotsAndDoubledSlashesKeepingTheTrailingSlash) {
  const CleanCase cases[] = {
      {"/", "/"},
      {"/app/", "/app/"},
      {"/app", "/app"},
      {"", "/"},
      {"//", "/"},
      {"//app//", "/app/"},
      {"/app//index.html", "/app/index.html"},
      {"/app/./", "/app/"},
      {"/app/.", "/app"},
      {"/app/..", "/"},
      {"/app/../", "/"},
      {"/..", "/"},
      {"/../../app/", "/app/"},
      {"/a/b/../../app/x/./y/", "/app/x/y/"},
      {"/app/...", "/app/..."},
      {"/app/.hidden", "/app/.hidden"},
      {"app/", "/app/"},
  };
  // The input is printed on failure, as the line number is the same for all cases.
  for (const CleanCase& c : cases) EXPECT_EQ(cleanPath(c.path), c.clean) << c.path;
}

TEST(PercentDecode, DecodesEscapesAndRefusesBrokenOnes) {
  EXPECT_EQ(percentDecode("/%61pp/%2e%2E/"), "/app/../");
  EXPECT_EQ(percentDecode("/a%20b%2Fc"), "/a b/c");
  // The length is given because a plain literal would end at the zero byte.
  EXPECT_EQ(percentDecode("/%00"), std::string("/\0", 2));
  EXPECT_EQ(percentDecode("/plain+text"), "/plain+text");
  for (const char* broken : {"/%", "/%4", "/%zz", "/%g1", "/a%"}) {
    EXPECT_FALSE(percentDecode(broken)) << broken;
  }
}

TEST(EscapePath, EscapesEverythingThatCouldBreakAHeader) {
  EXPECT_EQ(escapePath("/app/x-y_z.~!$&'()*+,;=:@"), "/app/x-y_z.~!$&'()*+,;=:@");
  EXPECT_EQ(escapePath("/a b/%/?/#"), "/a%20b/%25/%3F/%23");
  EXPECT_EQ(escapePath("/\r\nSet-Cookie: x"), "/%0D%0ASet-Cookie:%20x");
  // One two-byte UTF-8 character: each byte gets its own escape.
  EXPECT_EQ(escapePath("/\xd8\xa7"), "/%D8%A7");
}

}  // namespace
}  // namespace tarnelo
