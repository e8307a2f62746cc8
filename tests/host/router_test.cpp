/*
 * Drives the router directly, without sockets: each test hands `handle` a method, target, range
 * and If-Range flag and examines the reply. The router is built over a tree holding one short
 * page, so expected bytes and sizes follow from `kPage`. A table covers how targets map to
 * answers; the remaining tests cover headers and ranges. Bodies are examined even for HEAD,
 * because the reply still carries them at this level.
 */
#include "router.hpp"

#include <gtest/gtest.h>

#include <string>

#include "settings.hpp"

namespace tarnelo {
namespace {

constexpr std::string_view kPage = "<!doctype html><title>page</title>";

// `subTree` strips the `web/` prefix, so the page is found as `index.html`, which `/app/` leads
// to.
Router pageRouter() {
  return Router(StaticFiles(FileTree({{"web/index.html", kPage}}).subTree("web")));
}

struct RouteCase {
  const char* target;
  unsigned status;
  const char* location;  // "" when the answer carries none
};

// "page" as location marks the page itself (200 with the page's bytes), "instance" the answer
// by which a running host names itself.
TEST(Router, AnswersEveryTargetByPathAlone) {
  // Paths are decoded and cleaned before they are matched, so `/%61pp/` is the page and `/app/..`
  // redirects to `/`. Redirects to a cleaned path or from `/app` keep the query; the 303 to the
  // app drops it. `/app/.` cleans to `/app`, with no slash, and so takes a second redirect to
  // reach the page. The encoded CR and LF must come back escaped, or they would split the Location
  // header.
  const RouteCase cases[] = {
      {"/", 303, "/app/"},
      {"/favicon.ico", 303, "/app/"},
      {"/apple", 303, "/app/"},
      {"/application/", 303, "/app/"},
      {"/APP/", 303, "/app/"},
      {"/?x=1", 303, "/app/"},
      {"/app", 301, "/app/"},
      {"/app?q=1", 301, "/app/?q=1"},
      {"/app/", 200, "page"},
      {"/app/?q=1&r", 200, "page"},
      {"/%61pp/", 200, "page"},
      {"/app/index.html", 301, "./"},
      {"/app/index.html?x", 301, "./"},
      {"/app/sub/index.html", 301, "./"},
      {"/app/other.html", 404, ""},
      {"/app/index.htm", 404, ""},
      {"/app/sub/", 404, ""},
      {"/app/./", 301, "/app/"},
      {"/app//", 301, "/app/"},
      {"//app/", 301, "/app/"},
      {"/x/../app/?k=v", 301, "/app/?k=v"},
      {"/app/..", 301, "/"},
      {"/app/%2e%2e/", 301, "/"},
      {"/app/.", 301, "/app"},
      {"//?a=b", 301, "/?a=b"},
      {"/%0d%0aSet-Cookie:%20x//", 301, "/%0D%0ASet-Cookie:%20x/"},
      {"/app/%zz", 400, ""},
      {"http://127.0.0.1:48115/app/", 200, "page"},
      {"http://127.0.0.1:48115", 303, "/app/"},
      {"http://example.com/x", 303, "/app/"},
      {"*", 303, "/app/"},
      {"127.0.0.1:48115", 303, "/app/"},
      {"/__instance", 200, "instance"},
      {"/__instance?x=1", 200, "instance"},
      {"//__instance", 301, "/__instance"},
      {"/__instance/", 303, "/app/"},
      {"/__Instance", 303, "/app/"},
      {"/app/__instance", 404, ""},
  };
  const Router router = pageRouter();
  for (const RouteCase& c : cases) {
    const Reply reply = router.handle({"GET", c.target, "", false});
    EXPECT_EQ(reply.status, c.status) << c.target;
    if (std::string(c.location) == "page") {
      EXPECT_EQ(reply.body(), kPage) << c.target;
      EXPECT_EQ(reply.header("Content-Type"), "text/html; charset=utf-8") << c.target;
    } else if (std::string(c.location) == "instance") {
      EXPECT_EQ(reply.body(), kBanner) << c.target;
      EXPECT_EQ(reply.header("X-Tarnelo-Instance"), TARNELO_VERSION) << c.target;
    } else {
      // Rows with an empty location, the 404s and the 400, must not redirect.
      EXPECT_EQ(reply.header("Location"), c.location) << c.target;
    }
  }
}

TEST(Router, OtherNamesBelowTheAppAreNotFoundAsPlainText) {
  const Reply reply = pageRouter().handle({"GET", "/app/missing", "", false});
  EXPECT_EQ(reply.status, 404u);
  EXPECT_EQ(reply.body(), "404 page not found");
  EXPECT_EQ(reply.header("Content-Type"), "text/plain; charset=utf-8");
}

TEST(Router, ThePageCarriesNoValidators) {
  const Reply reply = pageRouter().handle({"GET", "/app/", "", false});
  for (const auto& [name, value] : reply.headers) {
    EXPECT_NE(name, "Last-Modified");
    EXPECT_NE(name, "ETag");
  }
  EXPECT_EQ(reply.header("Accept-Ranges"), "bytes");
}

TEST(Router, ServesASingleRangeAsPartialContent) {
  const Reply reply = pageRouter().handle({"GET", "/app/", "bytes=2-8", false});
  EXPECT_EQ(reply.status, 206u);
  // Both ends count, so 2-8 is seven bytes.
  EXPECT_EQ(reply.body(), kPage.substr(2, 7));
  EXPECT_EQ(reply.header("Content-Range"), "bytes 2-8/" + std::to_string(kPage.size()));
  EXPECT_EQ(reply.header("Content-Type"), "text/html; charset=utf-8");
}

TEST(Router, ServesSeveralRangesAsMultipartParts) {
  // `-3` means the last three bytes: 31-33 of the page's 34.
  const Reply reply = pageRouter().handle({"HEAD", "/app/", "bytes=0-1,-3", false});
  EXPECT_EQ(reply.status, 206u);
  const std::string type(reply.header("Content-Type"));
  // The boundary is read from the header, 9 being the length of `boundary=`, so the test does not
  // depend on its value.
  const std::string boundary = type.substr(type.find("boundary=") + 9);
  const std::string total = std::to_string(kPage.size());
  const std::string last3(kPage.substr(kPage.size() - 3));
  const std::string partHead = "Content-Type: text/html; charset=utf-8\r\nContent-Range: bytes ";
  EXPECT_EQ(reply.body(), "\r\n--" + boundary + "\r\n" + partHead + "0-1/" + total + "\r\n\r\n<!" +
                              "\r\n--" + boundary + "\r\n" + partHead +
                              std::to_string(kPage.size() - 3) + "-" +
                              std::to_string(kPage.size() - 1) + "/" + total + "\r\n\r\n" + last3 +
                              "\r\n--" + boundary + "--\r\n");
}

TEST(Router, AnUnsatisfiableRangeIs416WithTheSize) {
  // The page has 34 bytes, so 5000 starts past its end.
  const Reply reply = pageRouter().handle({"GET", "/app/", "bytes=5000-", false});
  EXPECT_EQ(reply.status, 416u);
  EXPECT_EQ(reply.header("Content-Range"), "bytes */" + std::to_string(kPage.size()));
}

TEST(Router, RangesApplyToReadsOnlyAndNeverUnderIfRange) {
  const Router router = pageRouter();
  struct Case {
    const char* method;
    bool ifRange;
    unsigned status;
  };
  // The same four bytes are asked for each time; only GET and HEAD without If-Range get them, the
  // others get the whole page with 200.
  for (const Case& c : {Case{"GET", false, 206}, Case{"HEAD", false, 206}, Case{"POST", false, 200},
                        Case{"BREW", false, 200}, Case{"GET", true, 200}}) {
    const Reply reply = router.handle({c.method, "/app/", "bytes=0-3", c.ifRange});
    EXPECT_EQ(reply.status, c.status) << c.method << " if-range " << c.ifRange;
  }
  EXPECT_EQ(router.handle({"GET", "/app/", "bytes=0-3", true}).body(), kPage);
}

TEST(Router, ARangeOnARedirectOrMissingNameChangesNothing) {
  const Router router = pageRouter();
  // Redirects and missing names are settled without regard to the range, so neither turns into a
  // 206 or a 416.
  EXPECT_EQ(router.handle({"GET", "/", "bytes=0-3", false}).status, 303u);
  EXPECT_EQ(router.handle({"GET", "/app/x", "bytes=0-3", false}).status, 404u);
}

}  // namespace
}  // namespace tarnelo
