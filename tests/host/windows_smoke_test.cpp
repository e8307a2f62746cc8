// The cross-built Windows executable, run under Wine with no display: its file format, its
// answers, its banner, its browser launch through rundll32 and the message box of a fatal stop,
// seen in Wine's trace of the calls to user32.MessageBoxW.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

#include "support/fake_opener.hpp"
#include "support/foreign_server.hpp"
#include "support/host_env.hpp"
#include "support/http_client.hpp"
#include "support/port_holder.hpp"
#include "support/process.hpp"

namespace tarnelo::test {
namespace {

using namespace std::chrono_literals;

std::uint32_t readLittleEndian(const std::string& bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
  }
  return value;
}

// The notice when our port answers as another program; holds a zero-width non-joiner.
constexpr std::string_view kPortTakenNotice =
    "Tarnelo نمی‌تواند شروع شود: "
    "درگاه ۴۸۱۱۵ در اختیار برنامه دیگری است.";
// Every notice begins with the lead-in of the one above, up to its colon and blank.
const std::string_view kNoticeLeadIn = kPortTakenNotice.substr(0, kPortTakenNotice.find(": ") + 2);

// The message box's style bits for right-to-left text, aligned to the right.
constexpr unsigned long kRightToLeft = 0x00100000 | 0x00080000;

// `utf8` as Wine's trace writes a wide string: printable ASCII as it is, every other character
// as a backslash and four hex digits.
std::string asWineTraces(std::string_view utf8) {
  std::string traced;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : 3;
    unsigned code = extra == 0 ? lead : lead & (0x3fu >> extra);
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (utf8[i + k] & 0x3f);
    i += extra + 1;
    if (code >= 0x20 && code < 0x7f && code != '"' && code != '\\') {
      traced += static_cast<char>(code);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%04x", code);
      traced += escaped;
    }
  }
  return traced;
}

struct Notice {
  std::string text;  // as the trace writes it
  unsigned long style;
};

// The message boxes asked for, from a relay trace limited to user32.MessageBoxW.
std::vector<Notice> noticesIn(const std::string& trace) {
  const std::regex call(R"re(Call user32\.MessageBoxW\(\w+,\w+ L"(.*)",\w+ L"[^"]*",(\w+)\))re");
  std::vector<Notice> notices;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (std::regex_search(line, found, call)) {
      notices.push_back({found[1], std::stoul(found[2], nullptr, 16)});
    }
  }
  return notices;
}

class WindowsExecutable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    exe_ = requiredEnv("TARNELO_WINDOWS_EXE");
    wine_ = requiredEnv("TARNELO_WINE");
    prefix_ = std::make_unique<TempDir>();
    // Wine traces no call unless told which: only the message box's, when a test asks for it.
    Process traceOnlyTheNotice(
        Launch{{wine_, "reg", "add", R"(HKCU\Software\Wine\Debug)", "/v", "RelayInclude", "/t",
                "REG_SZ", "/d", "user32.MessageBoxW", "/f"},
               "",
               wineEnv()});
    ASSERT_EQ(traceOnlyTheNotice.waitForExit(240s), 0) << traceOnlyTheNotice.err();
  }
  static void TearDownTestSuite() {
    // Ends whatever Wine still runs in the private prefix (rundll32, its helpers).
    Process stop(Launch{{"wineserver", "-k"}, "", wineEnv()});
    stop.waitForExit(60s);
    prefix_.reset();
  }
  static std::vector<std::string> wineEnv(const std::string& debug = "-all") {
    return {"WINEPREFIX=" + prefix_->path().string(), "WINEDEBUG=" + debug, "DISPLAY="};
  }
  static Launch exeLaunch(const FakeOpener& opener) {
    return Launch{{wine_, exe_}, opener.folder(), wineEnv()};
  }
  // With no display, Wine cannot show the box and the call returns at once.
  static Launch exeLaunchTracingNotices(const FakeOpener& opener) {
    return Launch{{wine_, exe_}, opener.folder(), wineEnv("-all,+relay")};
  }
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(exe_)) << exe_ << " is missing: make windows";
  }

  static std::string exe_;
  static std::string wine_;
  static std::unique_ptr<TempDir> prefix_;
};

std::string WindowsExecutable::exe_;
std::string WindowsExecutable::wine_;
std::unique_ptr<TempDir> WindowsExecutable::prefix_;

TEST_F(WindowsExecutable, IsAStaticWindowsGuiProgram) {
  const std::string image = readFile(exe_);
  ASSERT_EQ(image.substr(0, 2), "MZ");
  const std::size_t pe = readLittleEndian(image, 0x3c, 4);
  ASSERT_EQ(image.substr(pe, 4), std::string("PE\0\0", 4));
  // The subsystem field sits 68 bytes into the optional header, after the 24-byte file header.
  constexpr std::uint32_t kWindowsGui = 2;
  EXPECT_EQ(readLittleEndian(image, pe + 24 + 68, 2), kWindowsGui);
  for (const char* runtime : {"libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll"}) {
    EXPECT_EQ(image.find(runtime), std::string::npos) << "needs " << runtime;
  }
}

TEST_F(WindowsExecutable, ServesThePageOpensTheBrowserAndHandsOver) {
  FakeOpener opener;
  Process host(exeLaunch(opener));
  ASSERT_TRUE(host.waitForOutput(kBanner, 240s)) << host.err();
  EXPECT_EQ(host.out(), kBanner) << "standard output must be binary: no CR";

  const std::string page =
      readFile(std::filesystem::path(exe_).parent_path() / "web" / "index.html");
  ASSERT_FALSE(page.empty());
  const Response whole = fetch("GET", "/app/");
  EXPECT_EQ(whole.status, 200u);
  EXPECT_TRUE(whole.body == page) << "the page's bytes differ";
  const Response root = fetch("GET", "/");
  EXPECT_EQ(root.status, 303u);
  EXPECT_EQ(root.header("Location"), "/app/");
  const Response part = fetch("GET", "/app/", {{"Range", "bytes=5-14"}});
  EXPECT_EQ(part.status, 206u);
  EXPECT_EQ(part.body, page.substr(5, 10));

  // rundll32 url.dll,FileProtocolHandler ends, under Wine, in xdg-open.
  const auto calls = opener.waitForCalls(1, 120s);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments, kRootUrl);

  FakeOpener secondOpener;
  Process second(exeLaunch(secondOpener));
  EXPECT_EQ(second.waitForExit(120s), 0);
  EXPECT_EQ(second.out(), "");
  EXPECT_EQ(secondOpener.waitForCalls(1, 120s).size(), 1u);
  EXPECT_EQ(fetch("GET", "/app/").status, 200u);
}

// Runs the executable into a fatal stop: nothing on standard output, exactly one line matching
// `fatalLine` on standard error (Wine may add lines of its own), one right-to-left message box,
// and no browser. Returns the box's text as Wine traces it.
std::string fatalStopNotice(const Launch& launch, const FakeOpener& opener,
                            const std::string& fatalLine) {
  Process host(launch);
  EXPECT_EQ(host.waitForExit(240s), 1) << host.err();
  EXPECT_EQ(host.out(), "");
  std::istringstream lines(host.err());
  int fatalLines = 0;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, std::regex(fatalLine))) ++fatalLines;
  }
  EXPECT_EQ(fatalLines, 1) << host.err();
  std::this_thread::sleep_for(2s);
  EXPECT_TRUE(opener.calls().empty());
  const auto notices = noticesIn(host.err());
  EXPECT_EQ(notices.size(), 1u) << host.err();
  if (notices.empty()) return "";
  EXPECT_EQ(notices[0].style & kRightToLeft, kRightToLeft);
  return notices[0].text;
}

// The socket layer's error reaches the fatal line, and its reason the message box.
TEST_F(WindowsExecutable, AFailedListenEndsWithOneTimeStampedLineAndAMessageBox) {
  const PortHolder holder;
  FakeOpener opener;
  const std::string notice =
      fatalStopNotice(exeLaunchTracingNotices(opener), opener, kListenFailureLine);
  const std::string leadIn = asWineTraces(kNoticeLeadIn);
  EXPECT_EQ(notice.substr(0, leadIn.size()), leadIn) << notice;
  EXPECT_GT(notice.size(), leadIn.size()) << "no reason after the lead-in";
}

// Another program answering on our port: no hand-over, the fatal line and the Persian notice.
TEST_F(WindowsExecutable, AnotherProgramOnThePortEndsWithTheLineAndAMessageBox) {
  const ForeignServer foreign("HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nnot tarnelo");
  FakeOpener opener;
  EXPECT_EQ(fatalStopNotice(exeLaunchTracingNotices(opener), opener, kPortTakenLine),
            asWineTraces(kPortTakenNotice));
}

}  // namespace
}  // namespace tarnelo::test
