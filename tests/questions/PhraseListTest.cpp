/*
 * Exercises PhraseList, which holds lines loaded from a file or set from text. The tests cover the
 * placeholder content of a new list, how loading cuts bytes into lines, how many bytes Get
 * returns, and the index ranges of Delete and Insert. They also check the open and capacity
 * errors, and that a failed load leaves the current lines untouched. The load budget counts file
 * bytes plus a per-line table entry. Origin indices tie each kept line back to its loaded line
 * number through filtering and edits.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "LoaderTexts.h"
#include "PhraseList.h"
#include "TestFiles.h"

using kvt23::PhraseList;
using kvt23::testing::AllLines;
using kvt23::testing::Lines;
using kvt23::testing::TempDir;

TEST(PhraseList, StartsWithThePlaceholderLines) {
  PhraseList list;
  EXPECT_EQ(AllLines(list),
            (std::vector<std::string>{"Hidden memo. Is used", "first to hold KVT23,",
                                      "then right and wrong", "phrases."}));
}

TEST(PhraseList, CutsLinesAtEveryKindOfBreak) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
  };
  // CR LF is one break, while LF CR and CR CR LF are two. A final break adds no empty line, so
  // "ab\r\n\r\n" gives only "ab" and "". NUL and high bytes pass through unchanged.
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
      {"nul_bytes_kept",
       std::string("r a\0b|c\nw\0", 10),
       {std::string("r a\0b|c", 7), std::string("w\0", 2)}},
      {"high_bytes_kept", "\xff\xfe\x80\n", {"\xff\xfe\x80"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PhraseList list;
    ASSERT_FALSE(list.Load(dir.Write(c.Name, c.Bytes)));
    EXPECT_EQ(AllLines(list), c.Lines);
    // Asking for the index one past the last line returns an empty string.
    EXPECT_EQ(list.Get(list.Count()), "");
  }
}

TEST(PhraseList, GetReadsAtMostTheFirst4096Bytes) {
  TempDir dir;
  PhraseList list;
  // The first line is 4095 'a' plus "bc", 4097 bytes in all. Get returns only its first 4096
  // bytes, dropping the 'c'. The next line is still found after the break.
  ASSERT_FALSE(list.Load(dir.Write("long", std::string(4095, 'a') + "bc\nx")));
  EXPECT_EQ(list.Get(0), std::string(4095, 'a') + "b");
  EXPECT_EQ(list.Get(1), "x");
}

TEST(PhraseList, DeleteAndInsertKeepTheirOutOfRangeRules) {
  PhraseList list;
  // The trailing newline adds no fourth line. Index 3 is therefore past the end, and Delete leaves
  // the count at 3.
  list.SetText("one\ntwo\nthree\n");
  list.Delete(3);
  EXPECT_EQ(list.Count(), 3);
  list.Delete(2);
  list.Insert(2, "new third");
  EXPECT_EQ(AllLines(list), (std::vector<std::string>{"one", "two", "new third"}));
  // Insert takes indices 0 through Count(). With three lines, 4 is ignored and 3 appends.
  list.Insert(4, "beyond");
  EXPECT_EQ(list.Count(), 3);
  list.Insert(3, "appended");
  list.Insert(0, "first");
  EXPECT_EQ(AllLines(list),
            (std::vector<std::string>{"first", "one", "two", "new third", "appended"}));

  PhraseList empty;
  // SetText("") leaves zero lines, not the placeholders, and Insert(0) still works on it.
  empty.SetText("");
  empty.Insert(0, "only");
  EXPECT_EQ(AllLines(empty), std::vector<std::string>{"only"});
}

TEST(PhraseList, FailedLoadsNameThePathAndKeepTheLines) {
  TempDir dir;
  // A FIFO, a directory, a missing path and /dev/zero each fail with the same message naming the
  // path. The list keeps its four placeholder lines.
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

// A file of bare CRs is one empty line per byte: its line table, not its
// bytes, is what does not fit.
TEST(PhraseList, FileWhoseLineTableExceedsTheBudgetIsRefusedAndTheLinesKept) {
  TempDir dir;
  // 64u << 20 is 67,108,864 CR bytes, which load as that many empty lines.
  const std::string path = dir.Write("crs", std::string(64u << 20, '\r'));
  PhraseList list;
  EXPECT_EQ(list.Load(path), kvt23::loadertexts::CapacityError);
  // Comparing with a fresh list shows the placeholder lines survive the refused load.
  EXPECT_EQ(AllLines(list), AllLines(PhraseList()));
}

TEST(PhraseList, BytesAndEveryPerLineEntryCountAgainstTheBudget) {
  using Options = PhraseList::LoadOptions;
  struct Case {
    const char* Name;
    std::string Bytes;
    Options Load;
    bool Fits;
  };
  const std::string crs(100, '\r');                    // 100 bytes, 100 lines
  const std::string lf = Lines({"ab", "cd", "ef"});    // 9 bytes, 3 lines
  const std::string crlfLines = "ab\r\nab\r\nab\r\n";  // 12 bytes, 3 lines, one entry per CR LF
  // The budget a load needs is the file's bytes plus 8 per line. Recording origins makes that 12
  // per line, and ReservedBytesPerLine adds its own count (5 gives 13). For 100 CRs, 100 + 100 * 8
  // = 900 fits and 899 is refused. A CR LF pair costs one entry, so three CR LF lines need 12 + 3
  // * 8 = 36. A last line without a break still costs an entry: "ab\ncd" needs 5 + 2 * 8 = 21.
  const std::vector<Case> cases = {
      {"bare_crs_at_the_budget", crs, Options{.Budget = 100 + 100 * 8}, true},
      {"bare_crs_a_byte_over", crs, Options{.Budget = 100 + 100 * 8 - 1}, false},
      {"origins_at_the_budget", crs, Options{.RecordOrigins = true, .Budget = 100 + 100 * 12},
       true},
      {"origins_a_byte_over", crs, Options{.RecordOrigins = true, .Budget = 100 + 100 * 12 - 1},
       false},
      {"reserved_bytes_at_the_budget", crs,
       Options{.ReservedBytesPerLine = 5, .Budget = 100 + 100 * 13}, true},
      {"reserved_bytes_a_byte_over", crs,
       Options{.ReservedBytesPerLine = 5, .Budget = 100 + 100 * 13 - 1}, false},
      {"lf_lines_at_the_budget", lf, Options{.Budget = 9 + 3 * 8}, true},
      {"cr_lf_is_one_line", crlfLines, Options{.Budget = 12 + 3 * 8}, true},
      {"cr_lf_a_byte_over", crlfLines, Options{.Budget = 12 + 3 * 8 - 1}, false},
      {"last_line_without_a_break", "ab\ncd", Options{.Budget = 5 + 2 * 8}, true},
      {"last_line_without_a_break_a_byte_over", "ab\ncd", Options{.Budget = 5 + 2 * 8 - 1}, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PhraseList list;
    // "kept" is loaded first so a refused load can be seen to leave the earlier lines, not reset
    // the list to placeholders.
    list.SetText("kept\n");
    const auto error = list.Load(dir.Write(c.Name, c.Bytes), c.Load);
    if (c.Fits) {
      EXPECT_EQ(error, std::nullopt);
      PhraseList expected;
      // The expected lines come from SetText on the same bytes, so Load and SetText must split
      // alike.
      expected.SetText(c.Bytes);
      EXPECT_EQ(AllLines(list), AllLines(expected));
    } else {
      EXPECT_EQ(error, kvt23::loadertexts::CapacityError);
      EXPECT_EQ(AllLines(list), std::vector<std::string>{"kept"});
    }
  }
}

TEST(PhraseList, OriginsFollowTheLinesThroughEveryEdit) {
  TempDir dir;
  // The bytes make seven lines: "a", ";b", "", "c", "d", ";e" and "f". The CR after ";b" followed
  // by another CR yields the empty line, so origins run 0 to 6.
  const std::string path = dir.Write("set", "a\r\n;b\r\rc\nd\n;e\nf");
  PhraseList list;
  ASSERT_FALSE(list.Load(path, {.RecordOrigins = true}));
  using Origins = std::vector<std::uint32_t>;
  EXPECT_EQ(Origins(list.Origins().begin(), list.Origins().end()), (Origins{0, 1, 2, 3, 4, 5, 6}));
  // KeepIf drops ";b" and ";e", leaving origins 0, 2, 3, 4, 6. Delete(1) removes the empty line
  // (origin 2). The inserted line gets NoOrigin. RewriteInPlace keeps origin 0 while shrinking the
  // text to the returned length 1.
  list.KeepIf([](std::int64_t, std::string_view line) { return !line.starts_with(';'); });
  list.Delete(1);  // the empty line
  list.Insert(1, "new");
  list.RewriteInPlace(0, [](char* line, std::size_t) {
    line[0] = 'A';
    return std::size_t{1};
  });
  EXPECT_EQ(AllLines(list), (std::vector<std::string>{"A", "new", "c", "d", "f"}));
  // TakeOrigins hands the table over and leaves Origins empty.
  EXPECT_EQ(list.TakeOrigins(), (Origins{0, PhraseList::NoOrigin, 3, 4, 6}));
  EXPECT_TRUE(list.Origins().empty());

  // Only a load that asks for them records origins.
  ASSERT_FALSE(list.Load(path));
  EXPECT_TRUE(list.Origins().empty());
}
