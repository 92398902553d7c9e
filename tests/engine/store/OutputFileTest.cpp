// The writer of the files the user asked for (report, screenshot): whole or
// an error, never an empty file that looks written, and never a device
// replaced by a file.
#include "engine/OutputFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/TempDir.h"

namespace wl {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Three starting points take the same call: no file, a regular file, and a link to one. The
// replaced text is longer than the new one, so any leftover tail would show in the comparison.
TEST(OutputFile, ANewOrRegularFileIsReplacedWholeKeepingItsModeAndLinks) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteOutputFile(dir.File("new.json"), "{\"a\":1}\n", &error)) << error;
  EXPECT_EQ(dir.Read("new.json"), "{\"a\":1}\n");

  dir.Write("old.json", "an older and longer text");
  // Owner-only access differs from the 0644 a new file commonly gets, so the check below notices a
  // replacement that takes a default mode.
  ASSERT_EQ(chmod(dir.File("old.json").c_str(), 0600), 0);
  ASSERT_TRUE(WriteOutputFile(dir.File("old.json"), "new", &error)) << error;
  EXPECT_EQ(dir.Read("old.json"), "new");
  EXPECT_EQ(fs::status(dir.File("old.json")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // Replacing the link itself would leave old.json holding "new"; the write has to reach the
  // target and keep the link.
  fs::create_symlink(dir.File("old.json"), dir.File("link.json"));
  ASSERT_TRUE(WriteOutputFile(dir.File("link.json"), "through the link", &error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir.File("link.json")));
  EXPECT_EQ(dir.Read("old.json"), "through the link");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link.json", "new.json", "old.json"})) << "a temporary file was left";
}

TEST(OutputFile, WhatCannotBeWrittenIsAnErrorAndADeviceStaysADevice) {
  TempDir dir;
  dir.Write("kept.png", "the old picture");
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {"/dev/full", "cannot write /dev/full: No space left on device"},
      {"/nonexistent/x.png", "cannot write /nonexistent/x.png: No such file or directory"},
      {dir.path(), "it is a folder"},
      {"", "no file name"},
  };
  // The error string is fresh for each case, so a message from an earlier path cannot satisfy a
  // later one.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteOutputFile(c.path, std::string(100000, 'x'), &error)) << c.path;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"kept.png"});
}

TEST(OutputFile, StandardOutputIsWrittenInPlaceAndChecked) {
  TempDir dir;
  // Descriptor 1 is duplicated so the test runner gets its own output back afterwards.
  const int saved = dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  const auto redirect = [&](const std::string& to) {
    const int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Flushing before the switch sends buffered text to the old target instead of the new one.
    fflush(stdout);
    dup2(fd, STDOUT_FILENO);
    close(fd);
  };
  std::string error;
  redirect(dir.File("out.txt"));
  const bool wrote = WriteOutputFile("-", "report\n", &error);
  redirect("/dev/full");
  const bool full = WriteOutputFile("-", "report\n", &error);
  fflush(stdout);
  // Results are checked only after this, so failure messages reach the real output and not
  // /dev/full.
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_TRUE(wrote);
  EXPECT_EQ(dir.Read("out.txt"), "report\n");
  EXPECT_FALSE(full);
  EXPECT_NE(error.find("cannot write the standard output: No space left on device"), std::string::npos) << error;
}

}  // namespace
}  // namespace wl
