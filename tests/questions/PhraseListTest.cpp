#include "PhraseList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "TestFiles.h"

using kvt23::PhraseList;
using kvt23::testing::AllLines;
using kvt23::testing::TempDir;

TEST(PhraseList, StartsWithThePlaceholderLines) {
  PhraseList list;
  EXPECT_EQ(AllLines(list), (std::vector<std::string>{"Hidden memo. Is used", "first to hold KVT23,",
                                                        "then right and wrong", "phrases."}));
}

TEST(PhraseList, CutsLinesAtEveryKindOfBreak) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
  };
  const std::vector<Case> cases = {
      {"lf", "ab\ncd", {"ab", "cd"}},
      {"crlf_each", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"lone_cr", "ab\rcd", {"ab", "cd"}},
      {"lf_cr_is_two_breaks", "ab\n\rcd", {"ab", "", "cd"}},
      {"two_crlf_after_line", "ab\r\n\r\n", {"ab", ""}},
      {"empty_file", "", {}},
      {"only_one_break", "\n", {""}},
      {"only_crs", "\r\r\r", {"", "", ""}},
      {"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}},
      {"nul_bytes_kept", std::string("r a\0b|c\nw\0", 10), {std::string("r a\0b|c", 7), std::string("w\0", 2)}},
      {"high_bytes_kept", "\xff\xfe\x80\n", {"\xff\xfe\x80"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PhraseList list;
    ASSERT_FALSE(list.Load(dir.Write(c.Name, c.Bytes)));
    EXPECT_EQ(AllLines(list), c.Lines);
    EXPECT_EQ(list.Get(list.Count()), "");
  }
}

TEST(PhraseList, GetReadsAtMostTheFirst4096Bytes) {
  TempDir dir;
  PhraseList list;
  ASSERT_FALSE(list.Load(dir.Write("long", std::string(4095, 'a') + "bc\nx")));
  EXPECT_EQ(list.Get(0), std::string(4095, 'a') + "b");
  EXPECT_EQ(list.Get(1), "x");
}

TEST(PhraseList, DeleteAndInsertKeepTheirOutOfRangeRules) {
  PhraseList list;
  list.SetText("one\ntwo\nthree\n");
  list.Delete(3);
  EXPECT_EQ(list.Count(), 3);
  list.Delete(2);
  list.Insert(2, "new third");
  EXPECT_EQ(AllLines(list), (std::vector<std::string>{"one", "two", "new third"}));
  list.Insert(4, "beyond");
  EXPECT_EQ(list.Count(), 3);
  list.Insert(3, "appended");
  list.Insert(0, "first");
  EXPECT_EQ(AllLines(list),
            (std::vector<std::string>{"first", "one", "two", "new third", "appended"}));

  PhraseList empty;
  empty.SetText("");
  empty.Insert(0, "only");
  EXPECT_EQ(AllLines(empty), std::vector<std::string>{"only"});
}

TEST(PhraseList, FailedLoadsNameThePathAndKeepTheLines) {
  TempDir dir;
  const std::string fifo = (dir.Path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = (dir.Path() / "missing.txt").string();
  for (const std::string& path : {missing, dir.Path().string(), fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    PhraseList list;
    const auto error = list.Load(path);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Cannot open file " + path);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(0), "Hidden memo. Is used");
  }
}

TEST(PhraseList, FileBeyondTheCapacityIsRefused) {
  TempDir dir;
  const std::string path = dir.Write("huge", "");
  // A sparse file: one byte over the capacity costs no disk.
  std::filesystem::resize_file(path, PhraseList::Capacity + 1);
  PhraseList list;
  EXPECT_EQ(list.Load(path), "Text exceeds memo capacity");
  EXPECT_EQ(list.Count(), 4);
}
