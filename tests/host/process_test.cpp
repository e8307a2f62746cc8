// The real host binary as a process: start-up, hand-over, banner, browser, and its answers
// over HTTP on the fixed address.
#include "support/process.hpp"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <memory>
#include <regex>
#include <thread>

#include "settings.hpp"
#include "support/fake_opener.hpp"
#include "support/foreign_server.hpp"
#include "support/host_env.hpp"
#include "support/http_client.hpp"
#include "support/port_holder.hpp"

namespace tarnelo::test {
namespace {

using namespace std::chrono_literals;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

std::string hostBinary() { return requiredEnv("TARNELO_BIN"); }
std::string builtPage() { return readFile(requiredEnv("TARNELO_PAGE")); }

// One serving host shared by the tests that only talk to it.
class ServingHost : public ::testing::Test {
 protected:
  // Runs once for the suite. Waiting for the banner keeps the tests from connecting before the
  // host is up.
  static void SetUpTestSuite() {
    opener_ = std::make_unique<FakeOpener>();
    host_ = std::make_unique<Process>(Launch{{hostBinary()}, opener_->folder(), {}});
    ASSERT_TRUE(host_->waitForOutput(kBanner, 10s)) << host_->err();
    page_ = builtPage();
  }
  static void TearDownTestSuite() {
    // The host goes first, because it was launched with the opener's folder.
    host_.reset();
    opener_.reset();
  }
  // A zero wait only polls, so a host brought down by an earlier test is reported here and not as
  // a string of failed connections.
  void SetUp() override { ASSERT_FALSE(host_->waitForExit(0ms)) << host_->err(); }

  static std::unique_ptr<FakeOpener> opener_;
  static std::unique_ptr<Process> host_;
  static std::string page_;
};

std::unique_ptr<FakeOpener> ServingHost::opener_;
std::unique_ptr<Process> ServingHost::host_;
std::string ServingHost::page_;

TEST_F(ServingHost, OpensTheBrowserOnceOnTheRootUrlAndReapsTheOpener) {
  const auto calls = opener_->waitForCalls(1, 5s);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments, kRootUrl);
  EXPECT_EQ(calls[0].sockets, 0) << "the opener inherited the host's sockets";
  // The opener may have recorded its call but not yet exited or been reaped, so the count gets up
  // to 100 x 20 ms = 2 s to reach zero.
  int zombies = host_->zombieChildren();
  for (int i = 0; i < 100 && zombies > 0; ++i) {
    std::this_thread::sleep_for(20ms);
    zombies = host_->zombieChildren();
  }
  EXPECT_EQ(zombies, 0);
  // A second, unwanted call could come late; the pause gives it time to show up before the count
  // is taken again.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(opener_->calls().size(), 1u);
}

TEST_F(ServingHost, WritesTheBannerExactlyOnce) {
  opener_->waitForCalls(1, 5s);  // well after start-up
  // The whole output is compared, so a repeated banner or any extra text fails too.
  EXPECT_EQ(host_->out(), kBanner);
  EXPECT_EQ(host_->err(), "");
}

struct Route {
  const char* target;
  unsigned status;
  const char* location;  // "page" marks the page itself, "instance" the instance's answer
};

// Every route answers every method alike, unusual and unknown ones included.
TEST_F(ServingHost, RoutesEveryPathTheSameForEveryMethod) {
  const Route routes[] = {
      {"/", 303, "/app/"},
      {"/favicon.ico", 303, "/app/"},
      {"/apple/", 303, "/app/"},
      {"/app", 301, "/app/"},
      {"/app?x=1", 301, "/app/?x=1"},
      {"/app/", 200, "page"},
      {"/app/?q=2", 200, "page"},
      {"/app/index.html", 301, "./"},
      {"/app/other.js", 404, ""},
      {"/app/./", 301, "/app/"},
      {"//app//", 301, "/app/"},
      {"/x/../app/?k=v", 301, "/app/?k=v"},
      {"/app/%2e%2e/", 301, "/"},
      {"/__instance", 200, "instance"},
      {"/__instance?x=1", 200, "instance"},
      {"/__instance/", 303, "/app/"},
      {"/app/__instance", 404, ""},
  };
  // Methods are case-sensitive in HTTP, so `get` counts as an unknown one. With 13 methods and 17
  // routes this makes 221 requests.
  const char* methods[] = {"GET",   "HEAD",    "POST", "PUT",      "DELETE",   "OPTIONS", "PATCH",
                           "TRACE", "CONNECT", "BREW", "PROPFIND", "M-SEARCH", "get"};
  for (const char* method : methods) {
    for (const Route& route : routes) {
      const std::string where = std::string(method) + " " + route.target;
      const Response response = fetch(method, route.target);
      EXPECT_EQ(response.status, route.status) << where;
      const bool head = std::string(method) == "HEAD";
      if (std::string(route.location) == "page") {
        EXPECT_EQ(response.header("Content-Type"), "text/html; charset=utf-8") << where;
        // HEAD must announce the length of the page although its body is empty.
        EXPECT_EQ(response.header("Content-Length"), std::to_string(page_.size())) << where;
        EXPECT_TRUE(response.body == (head ? "" : page_)) << where;
      } else if (std::string(route.location) == "instance") {
        EXPECT_EQ(response.header("X-Tarnelo-Instance"), TARNELO_VERSION) << where;
        EXPECT_EQ(response.header("Content-Type"), "text/plain; charset=utf-8") << where;
        EXPECT_EQ(response.body, head ? "" : kBanner) << where;
        EXPECT_FALSE(response.has("Set-Cookie")) << where;
      } else {
        // For the 404 rows the expected value is empty: they must not redirect.
        EXPECT_EQ(response.header("Location"), route.location) << where;
      }
      if (route.status == 404) {
        EXPECT_EQ(response.body, head ? "" : "404 page not found") << where;
        EXPECT_EQ(response.header("Content-Type"), "text/plain; charset=utf-8") << where;
      }
      // Without validators a client has nothing to make a conditional request with, so no answer
      // may carry one.
      EXPECT_FALSE(response.has("Last-Modified")) << where;
      EXPECT_FALSE(response.has("ETag")) << where;
    }
  }
}

TEST_F(ServingHost, HonoursRangesAndHead) {
  const std::string size = std::to_string(page_.size());
  Response part = fetch("GET", "/app/", {{"Range", "bytes=0-99"}});
  EXPECT_EQ(part.status, 206u);
  EXPECT_EQ(part.header("Content-Range"), "bytes 0-99/" + size);
  EXPECT_EQ(part.body, page_.substr(0, 100));

  part = fetch("GET", "/app/", {{"Range", "bytes=-10"}});
  EXPECT_EQ(part.status, 206u);
  EXPECT_EQ(part.body, page_.substr(page_.size() - 10));

  // Offsets start at 0, so the size itself is the first position past the end and nothing can be
  // served.
  const Response beyond = fetch("GET", "/app/", {{"Range", "bytes=" + size + "-"}});
  EXPECT_EQ(beyond.status, 416u);
  EXPECT_EQ(beyond.header("Content-Range"), "bytes */" + size);

  const Response head = fetch("HEAD", "/app/");
  EXPECT_EQ(head.status, 200u);
  EXPECT_EQ(head.header("Content-Length"), size);
  EXPECT_EQ(head.header("Accept-Ranges"), "bytes");

  const Response headPart = fetch("HEAD", "/app/", {{"Range", "bytes=10-19"}});
  EXPECT_EQ(headPart.status, 206u);
  // The length is that of the part, 10 to 19 inclusive, not of the page.
  EXPECT_EQ(headPart.header("Content-Length"), "10");
}

TEST_F(ServingHost, AnswersSeveralRequestsOnOneConnection) {
  // All three requests are sent together, before any answer is read. The last asks for the
  // connection to close, which marks the end of the answers.
  const std::string answer = exchangeRaw(
      "GET / HTTP/1.1\r\nHost: a\r\n\r\n"
      "HEAD /app/ HTTP/1.1\r\nHost: a\r\n\r\n"
      "GET /app HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  const auto first = answer.find("HTTP/1.1 303 See Other\r\n");
  const auto second = answer.find("HTTP/1.1 200 OK\r\n");
  const auto third = answer.find("HTTP/1.1 301 Moved Permanently\r\n");
  // `npos` is larger than any position, so a missing third answer would pass `third > second` and
  // needs its own check. A missing second one already fails, since nothing is greater than `npos`.
  EXPECT_TRUE(first == 0 && second > first && third > second && third != std::string::npos)
      << answer;
}

struct RawExchange {
  const char* name;
  std::string bytes;
  const char* statusLine;  // "" when closing without an answer is right too
};

TEST_F(ServingHost, AnswersMalformedRequestsAndGoesOnServing) {
  // The string with zero bytes is given its length, 11, because it would otherwise end at the
  // first of them.
  const RawExchange cases[] = {
      {"bad request line", "GARBAGE\r\n\r\n", "HTTP/1.1 400 "},
      {"no version", "GET /app/\r\n\r\n", "HTTP/1.1 400 "},
      {"bad header line", "GET /app/ HTTP/1.1\r\nno colon here\r\n\r\n", "HTTP/1.1 400 "},
      {"bad length", "POST /app/ HTTP/1.1\r\nHost: a\r\nContent-Length: x\r\n\r\n",
       "HTTP/1.1 400 "},
      {"not HTTP at all", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), ""},
      {"instance route without version", "GET /__instance\r\n\r\n", "HTTP/1.1 400 "},
      {"instance route with bad header", "GET /__instance HTTP/1.1\r\nno colon\r\n\r\n",
       "HTTP/1.1 400 "},
  };
  for (const RawExchange& c : cases) {
    const std::string answer = exchangeRaw(c.bytes, 5s);
    // A case with an empty status line passes if the host just closes, but any answer it does send
    // must be a 400.
    if (*c.statusLine != '\0' || !answer.empty()) {
      // `HTTP/1.1 ` takes 9 characters, so the search finds the space after the status code and
      // the cut keeps `HTTP/1.1 400 `. With an empty answer `npos + 1` wraps to 0, which leaves an
      // empty string that fails the comparison.
      EXPECT_EQ(answer.substr(0, answer.find(' ', 9) + 1),
                *c.statusLine ? c.statusLine : "HTTP/1.1 400 ")
          << c.name << ": " << answer.substr(0, 200);
    }
    // Both routes are tried after each case, so a bad request that harmed only one of them is
    // noticed.
    EXPECT_EQ(fetch("GET", "/app/", {}, 5s).status, 200u) << "after " << c.name;
    EXPECT_EQ(fetch("GET", "/__instance", {}, 5s).status, 200u) << "after " << c.name;
  }
}

// Requests just inside a limit are served; those past it are refused with the limit's status.
TEST_F(ServingHost, ServesRequestsWithinItsLimitsAndRefusesThosePastThem) {
  const std::size_t header = kHeaderLimit;
  const std::size_t body = kBodyLimit;
  const std::string close = "Host: a\r\nConnection: close\r\n";
  // `size` counts the field's value alone. At 8192 - 100 the request line and the other fields add
  // 59 bytes, which keeps the whole head at 8151, below the limit; at 8192 + 1 the value by itself
  // is past it.
  const auto withField = [&](std::size_t size) {
    return "GET /app/ HTTP/1.1\r\n" + close + "X-Big: " + std::string(size, 'a') + "\r\n\r\n";
  };
  // The long name matches no file, so a target that is accepted shows as a 404 and one that is
  // refused as a 414.
  const auto withTarget = [&](std::size_t size) {
    return "GET /app/" + std::string(size, 'a') + " HTTP/1.1\r\n" + close + "\r\n";
  };
  // `size` is what the request announces and `sent` what really follows. The case past the limit
  // sends no body at all, so its 413 has to come from Content-Length alone.
  const auto withBody = [&](std::size_t size, const std::string& sent) {
    return "POST /app/ HTTP/1.1\r\n" + close + "Content-Length: " + std::to_string(size) +
           "\r\n\r\n" + sent;
  };
  const RawExchange cases[] = {
      {"header fields within the limit", withField(header - 100), "HTTP/1.1 200 "},
      {"header fields past the limit", withField(header + 1), "HTTP/1.1 431 "},
      {"target within the limit", withTarget(header - 100), "HTTP/1.1 404 "},
      {"target past the limit", withTarget(header), "HTTP/1.1 414 "},
      {"body at the limit", withBody(body, std::string(body, 'b')), "HTTP/1.1 200 "},
      {"body past the limit", withBody(body + 1, ""), "HTTP/1.1 413 "},
  };
  for (const RawExchange& c : cases) {
    const std::string answer = exchangeRaw(c.bytes, 5s);
    EXPECT_EQ(answer.substr(0, answer.find(' ', 9) + 1), c.statusLine)
        << c.name << ": " << answer.substr(0, 200);
    EXPECT_EQ(fetch("GET", "/app/", {}, 5s).status, 200u) << "after " << c.name;
  }
}

// Stalled connections on either route delay neither the page nor a second start's probe.
TEST_F(ServingHost, StalledClientsNeverDelayOthers) {
  // Declared before the sockets so that it is destroyed after them; they must not outlive their
  // context.
  asio::io_context io;
  std::vector<tcp::socket> stalled;
  for (int i = 0; i < 40; ++i) {
    const std::string target = i % 2 == 0 ? "/app/" : "/__instance";
    stalled.push_back(connectToHost(io, 5s));
    // The blank line that ends the header fields is left out, so the host keeps waiting for the
    // rest. Even rounds stall the page's route, odd ones the instance's.
    asio::write(stalled.back(), asio::buffer("GET " + target + " HTTP/1.1\r\nHost: a\r\n"));
    // Were connections served one after another, this would wait for ever; 5 s is plenty.
    const Response response = fetch("GET", "/app/", {}, 5s);
    ASSERT_EQ(response.status, 200u) << "after " << i + 1 << " stalled connections";
    ASSERT_TRUE(response.body == page_);
  }
  // The 40 connections are still open here. Exit code 0 shows that the probe was answered in time;
  // otherwise the second start would have found the port taken and failed.
  FakeOpener secondOpener;
  Process second(Launch{{hostBinary()}, secondOpener.folder(), {}});
  EXPECT_EQ(second.waitForExit(10s), 0) << second.err();
  EXPECT_EQ(secondOpener.waitForCalls(1, 5s).size(), 1u);
}

// A client that resets the connection while the page is being written must cost the host
// nothing but that connection (no broken-pipe signal, no crash).
TEST_F(ServingHost, ClientsHangingUpMidAnswerLeaveItServing) {
  for (int i = 0; i < 20; ++i) {
    asio::io_context io;
    tcp::socket client = connectToHost(io, 5s);
    // A small receive buffer, twenty requests and a client that never reads make the host's
    // answers back up, so that it is likely to be in the middle of writing when the reset comes.
    // The buffer size has to be set before any answer arrives.
    client.set_option(asio::socket_base::receive_buffer_size(1024));
    std::string requests;
    for (int n = 0; n < 20; ++n) requests += "GET /app/ HTTP/1.1\r\nHost: a\r\n\r\n";
    asio::write(client, asio::buffer(requests));
    // Gives the host time to start answering before the connection goes.
    std::this_thread::sleep_for(10ms);
    // With a linger time of zero, the close at the end of this round drops unsent data and resets
    // the connection.
    client.set_option(asio::socket_base::linger(true, 0));  // close with a reset
  }
  EXPECT_EQ(fetch("GET", "/app/", {}, 5s).status, 200u);
  EXPECT_FALSE(host_->waitForExit(0ms));
}

TEST_F(ServingHost, ASecondStartHandsOverSilentlyAndLeavesTheFirstServing) {
  FakeOpener secondOpener;
  Process second(Launch{{hostBinary()}, secondOpener.folder(), {}});
  // Handing over counts as success, unlike finding a foreign program on the port, which ends with
  // 1.
  EXPECT_EQ(second.waitForExit(10s), 0);
  EXPECT_EQ(second.out(), "");
  EXPECT_EQ(second.err(), "");
  // The second start opens the browser itself, through its own opener, so the call is looked for
  // there.
  const auto calls = secondOpener.waitForCalls(1, 5s);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments, kRootUrl);
  EXPECT_EQ(fetch("GET", "/app/").status, 200u);
  // Still a single banner: being probed makes the first host print nothing.
  EXPECT_EQ(host_->out(), kBanner);
}

// `headers` is put in as it stands, so every line in it must end with CRLF; it may also be empty.
// The length is computed from `body`, which keeps the answer well formed and leaves its content as
// the only thing to object to.
std::string httpAnswer(const std::string& headers, const std::string& body) {
  return "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// Whatever else accepts on our port is another program: the browser must not be sent there,
// where the page's origin, and so the shop's data, would be handed to it.
TEST(ForeignListener, StopsWithTheFatalLineAndOpensNoBrowser) {
  // Each program but the last two gets part of the instance's answer right, which shows that no
  // single part is enough to be taken for a running host. The last one never answers, so the host
  // has to give up by its own time limit.
  const struct {
    const char* name;
    std::string answer;  // "" for a program that never answers
  } programs[] = {
      {"answers HTTP with another body", httpAnswer("Content-Type: text/plain\r\n", "not tarnelo")},
      {"copies our body but not our header", httpAnswer("", kBanner)},
      {"answers our header with another status",
       "HTTP/1.1 404 Not Found\r\nX-Tarnelo-Instance: 1.5.0\r\nContent-Length: 0\r\n\r\n"},
      {"answers garbage", std::string("\x00\xff\x13garbage\r\n\r\nmore", 18)},
      {"accepts and never answers", ""},
  };
  for (const auto& program : programs) {
    // Created before the host so that the port is already taken when it starts.
    const ForeignServer foreign(program.answer);
    FakeOpener opener;
    Process host(Launch{{hostBinary()}, opener.folder(), {}});
    EXPECT_EQ(host.waitForExit(10s), 1) << program.name;
    EXPECT_EQ(host.out(), "") << program.name;
    EXPECT_TRUE(std::regex_match(host.err(), std::regex(kPortTakenLine + "\n")))
        << program.name << ": " << host.err();
    // A missing call can only be shown by waiting: 2 x 450 ms = 900 ms is well past the moment at
    // which a browser would have been opened.
    std::this_thread::sleep_for(2 * kBrowserDelay);
    EXPECT_TRUE(opener.calls().empty()) << program.name;
  }
}

// The port is held by a socket that is bound but does not listen: the probe is refused and the
// listen fails.
TEST(FailedListen, PrintsOneTimeStampedLineAndExitsWithoutBrowser) {
  const PortHolder holder;

  // An offset far from UTC shows whether the stamp is local time.
  const std::string zone = "XYZ-5:30";
  FakeOpener opener;
  // In a POSIX zone string the sign counts westwards, so this one is 5 h 30 min ahead of UTC.
  Process host(Launch{{hostBinary()}, opener.folder(), {"TZ=" + zone}});
  ASSERT_EQ(host.waitForExit(10s), 1) << host.err();
  EXPECT_EQ(host.out(), "");
  const std::string line = host.err();
  EXPECT_NE(line.find(": Address already in use\n"), std::string::npos) << line;
  std::smatch stamp;
  // The whole of the error output must be this one line; groups 1 to 6 are year, month, day, hour,
  // minute and second.
  ASSERT_TRUE(std::regex_match(line, stamp, std::regex(kListenFailureLine + "\n"))) << line;

  // `mktime` reads its fields as local time, so the test takes on the host's zone for the
  // conversion. A stamp in UTC would then be off by 5.5 h, or 19800 s, far beyond the 10 s allowed
  // below.
  setenv("TZ", zone.c_str(), 1);
  tzset();
  std::tm time{};
  time.tm_year = std::stoi(stamp[1]) - 1900;
  time.tm_mon = std::stoi(stamp[2]) - 1;
  time.tm_mday = std::stoi(stamp[3]);
  time.tm_hour = std::stoi(stamp[4]);
  time.tm_min = std::stoi(stamp[5]);
  time.tm_sec = std::stoi(stamp[6]);
  // A negative value leaves it to `mktime` to find out whether summer time applies.
  time.tm_isdst = -1;
  EXPECT_LE(std::abs(std::difftime(std::time(nullptr), std::mktime(&time))), 10.0) << line;
  unsetenv("TZ");
  tzset();

  // As above, a browser start that was merely delayed would show up within this wait.
  std::this_thread::sleep_for(2 * kBrowserDelay);
  EXPECT_TRUE(opener.calls().empty());
}

}  // namespace
}  // namespace tarnelo::test
