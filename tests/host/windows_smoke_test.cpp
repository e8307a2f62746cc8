// The cross-built Windows executable, run under Wine with no display: its file format, its
// answers, its banner and its browser launch through rundll32.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

#include "support/fake_opener.hpp"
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

class WindowsExecutable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    exe_ = requiredEnv("TARNELO_WINDOWS_EXE");
    wine_ = requiredEnv("TARNELO_WINE");
    prefix_ = std::make_unique<TempDir>();
  }
  static void TearDownTestSuite() {
    // Ends whatever Wine still runs in the private prefix (rundll32, its helpers).
    Process stop(Launch{{"wineserver", "-k"}, "", wineEnv()});
    stop.waitForExit(60s);
    prefix_.reset();
  }
  static std::vector<std::string> wineEnv() {
    return {"WINEPREFIX=" + prefix_->path().string(), "WINEDEBUG=-all", "DISPLAY="};
  }
  static Launch exeLaunch(const FakeOpener& opener) {
    return Launch{{wine_, exe_}, opener.folder(), wineEnv()};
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
  // Wine's first start in a fresh prefix sets the prefix up, which takes a while.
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

// The socket layer's error reaches the fatal line; Wine itself may add lines of its own.
TEST_F(WindowsExecutable, AFailedListenEndsWithOneTimeStampedLine) {
  const PortHolder holder;
  FakeOpener opener;
  Process host(exeLaunch(opener));
  ASSERT_EQ(host.waitForExit(240s), 1) << host.err();
  EXPECT_EQ(host.out(), "");
  std::istringstream lines(host.err());
  int fatalLines = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("listen tcp") != std::string::npos) {
      ++fatalLines;
      EXPECT_TRUE(std::regex_match(line, std::regex(kListenFailureLine))) << line;
    }
  }
  EXPECT_EQ(fatalLines, 1) << host.err();
  std::this_thread::sleep_for(2s);
  EXPECT_TRUE(opener.calls().empty());
}

}  // namespace
}  // namespace tarnelo::test
