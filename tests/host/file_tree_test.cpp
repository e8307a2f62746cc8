/*
 * Checks cutting a folder out of a file tree, the page the build compiles in, and the one-line
 * format of fatal messages.
 */
#include "file_tree.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "fatal.hpp"

namespace tarnelo {
namespace {

TEST(FileTree, SubTreeHoldsTheFolderFilesByTheirInnerPaths) {
  // `webby/x` shares the letters of `web` but not its folder, so a plain prefix match would
  // wrongly let it in.
  const FileTree tree({{"web/index.html", "page"}, {"webby/x", "no"}, {"other/a", "a"}});
  const FileTree web = tree.subTree("web");
  ASSERT_NE(web.find("index.html"), nullptr);
  EXPECT_EQ(web.find("index.html")->bytes, "page");
  EXPECT_EQ(web.find("x"), nullptr);
  EXPECT_EQ(web.find("web/index.html"), nullptr);
}

TEST(FileTree, AMissingFolderIsAnErrorNamingIt) {
  const FileTree tree(std::vector<EmbeddedFile>{{"other/index.html", "page"}});
  try {
    tree.subTree("web");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("web"), std::string::npos) << error.what();
  }
}

TEST(FileTree, TheBuildCompilesTheBuiltPageInByteForByte) {
  std::ifstream built(TARNELO_PAGE_FILE, std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(built), {}};
  // A file that could not be opened also reads as empty and stops the test here.
  ASSERT_FALSE(expected.empty());
  const EmbeddedFile* page = compiledInFiles().subTree("web").find("index.html");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->bytes == expected);
}

TEST(FatalLine, IsDateTimeAndTextOnOneLine) {
  std::tm time{};
  // `std::tm` counts years from 1900 and months from 0, so 2 is March; one-digit fields come out
  // padded to two.
  time.tm_year = 2024 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 5;
  time.tm_hour = 7;
  time.tm_min = 8;
  time.tm_sec = 9;
  EXPECT_EQ(fatalLine(time, "listen tcp 127.0.0.1:48115: bind: Address already in use"),
            "2024/03/05 07:08:09 listen tcp 127.0.0.1:48115: bind: Address already in use\n");
}

}  // namespace
}  // namespace tarnelo
