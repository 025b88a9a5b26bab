// The phrase list: the loaded question file as an ordered list of byte lines.
//
// The file's bytes stay in one buffer and each line is an 8-byte entry of the
// line table (offset and length into it), so loading a file costs one read,
// one scan for line breaks and one table of exactly the number of lines. Texts
// given to Insert live in a side store. Get reads at most a line's first 4096
// bytes.
//
// Memory is bounded: a load is refused with the capacity error, before the
// table is made, when the file's bytes and its per-line entries (the table,
// the origins when asked for, and whatever the caller reserves per line) would
// exceed the budget, by default twice the capacity.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvt23 {

class PhraseList {
 public:
  static constexpr std::size_t MaxReadLength = 4096;
  // The largest file a load takes, in bytes.
  static constexpr std::uint64_t Capacity = 256ull * 1024 * 1024;
  // What a load may hold at most: the file's bytes and its per-line entries.
  static constexpr std::uint64_t MemoryBudget = 2 * Capacity;
  // Bytes per line of the line table and of the origins.
  static constexpr std::uint64_t LineEntryBytes = 8;
  static constexpr std::uint64_t OriginBytes = sizeof(std::uint32_t);
  // The origin of a line that Insert added.
  static constexpr std::uint32_t NoOrigin = UINT32_MAX;

  struct LoadOptions {
    // Keep, for each line, the index (from 0) of the file line it came from.
    bool RecordOrigins = false;
    // Bytes per line that the caller will hold beside the list, counted in the budget.
    std::uint64_t ReservedBytesPerLine = 0;
    std::uint64_t Budget = MemoryBudget;
  };

  // Holds the four placeholder lines until the first successful Load.
  PhraseList();

  // Replaces every line with the lines of the regular file at `path`. On failure
  // returns the error text (LoaderTexts.h: the path that cannot be opened, or
  // the capacity error) and leaves the list as it was; running out of memory
  // is reported as the capacity error.
  std::optional<std::string> Load(const std::string& path) { return Load(path, LoadOptions{}); }
  std::optional<std::string> Load(const std::string& path, const LoadOptions& options);

  // Whether a text of `bytes` bytes cut into `lines` lines fits the budget.
  static constexpr bool Fits(std::uint64_t bytes, std::uint64_t lines, const LoadOptions& options) {
    const std::uint64_t perLine =
        LineEntryBytes + (options.RecordOrigins ? OriginBytes : 0) + options.ReservedBytesPerLine;
    return bytes <= options.Budget && lines <= (options.Budget - bytes) / perLine;
  }

  // Replaces every line with the lines of `bytes`, cut at CR LF, lone CR or lone LF.
  void SetText(std::string bytes);

  std::int64_t Count() const { return static_cast<std::int64_t>(Lines_.size()); }

  // The line at `index`, at most its first 4096 bytes; empty at or beyond Count.
  std::string_view Get(std::int64_t index) const;

  // The whole line at `index`, however long; empty at or beyond Count. For
  // tools that copy lines; play reads through Get.
  std::string_view GetUncut(std::int64_t index) const;

  // Asks for the table entry of line `index` (0..Count-1) to be fetched into
  // the cache, for a caller that will Get lines in an order no cache foresees.
  void Prefetch(std::int64_t index) const {
    __builtin_prefetch(&Lines_[static_cast<std::size_t>(index)]);
  }

  // Removes the line at `index`; nothing happens at or beyond Count.
  void Delete(std::int64_t index);

  // Makes `text` the line at `index` (0..Count); nothing happens beyond Count.
  void Insert(std::int64_t index, std::string_view text);

  // When the last Load recorded origins: for each line, the index (from 0) of
  // the file line it came from, or NoOrigin for an inserted line. Otherwise
  // empty. TakeOrigins hands them over and stops recording.
  std::span<const std::uint32_t> Origins() const { return Origins_; }
  std::vector<std::uint32_t> TakeOrigins();

  // The bytes the list holds for the loaded text, its line table and origins.
  std::uint64_t HeldBytes() const;

  // Bulk edits used by loading. Both give exactly the result of visiting the
  // lines one by one with Get, Delete and Insert, in linear time.

  // Keeps the lines i for which keep(i, Get(i)) is true, in order.
  template <typename Keep>
  void KeepIf(Keep keep);

  // Replaces line `index` (a line of the loaded file, at most MaxReadLength
  // long as read) by its first `length` bytes after `rewrite` changed them in
  // place. `rewrite` gets a pointer to the line's bytes and its read length and
  // returns the new length, which must not exceed the old.
  template <typename Rewrite>
  void RewriteInPlace(std::int64_t index, Rewrite rewrite);

 private:
  // A line of the file: its offset in Bytes_ and its length. An inserted line
  // has InsertedFlag in Length and its index in Inserted_ as Offset.
  struct Line {
    std::uint32_t Offset;
    std::uint32_t Length;
  };
  static constexpr std::uint32_t InsertedFlag = 0x8000'0000u;

  char* Data(const Line& line) const;
  // Makes the first `size` bytes of `bytes`, holding `lines` lines, the text.
  // Allocates before it changes anything, so a failure leaves the list as it was.
  void Adopt(std::unique_ptr<char[]> bytes, std::size_t size, std::size_t lines,
             bool recordOrigins);

  std::unique_ptr<char[]> Bytes_;  // the loaded file, never moved
  std::size_t Size_ = 0;
  std::deque<std::string> Inserted_;  // texts given to Insert; deque keeps their addresses
  std::vector<Line> Lines_;
  std::vector<std::uint32_t> Origins_;  // one per line while recording, else empty
  bool RecordingOrigins_ = false;
};

// The number of line breaks that begin in data[0..size): every LF, and every
// CR that no LF follows. data[size] must be readable: it decides a CR at the
// end.
std::size_t CountBreaks(const char* data, std::size_t size);

// The budget holds a file of the full capacity whose lines average 16 bytes,
// with its origins too; a file of that size made of empty lines it refuses.
static_assert(PhraseList::Fits(PhraseList::Capacity, PhraseList::Capacity / 16 + 1, {}));
static_assert(PhraseList::Fits(PhraseList::Capacity, PhraseList::Capacity / 16 + 1,
                               {.RecordOrigins = true}));
static_assert(!PhraseList::Fits(PhraseList::Capacity, PhraseList::Capacity, {}));

inline char* PhraseList::Data(const Line& line) const {
  if ((line.Length & InsertedFlag) != 0) {
    return const_cast<char*>(Inserted_[line.Offset].data());
  }
  return Bytes_.get() + line.Offset;
}

inline std::string_view PhraseList::Get(std::int64_t index) const {
  if (index < 0 || index >= Count()) return {};
  const Line& line = Lines_[static_cast<std::size_t>(index)];
  return {Data(line), std::min<std::size_t>(line.Length & ~InsertedFlag, MaxReadLength)};
}

inline std::string_view PhraseList::GetUncut(std::int64_t index) const {
  if (index < 0 || index >= Count()) return {};
  const Line& line = Lines_[static_cast<std::size_t>(index)];
  return {Data(line), line.Length & ~InsertedFlag};
}

template <typename Keep>
void PhraseList::KeepIf(Keep keep) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Lines_.size(); ++i) {
    const auto index = static_cast<std::int64_t>(i);
    if (keep(index, Get(index))) {
      Lines_[kept] = Lines_[i];
      if (RecordingOrigins_) Origins_[kept] = Origins_[i];
      ++kept;
    }
  }
  Lines_.resize(kept);
  if (RecordingOrigins_) Origins_.resize(kept);
}

template <typename Rewrite>
void PhraseList::RewriteInPlace(std::int64_t index, Rewrite rewrite) {
  Line& line = Lines_[static_cast<std::size_t>(index)];
  const std::uint32_t flag = line.Length & InsertedFlag;
  const std::size_t readLength = std::min<std::size_t>(line.Length & ~InsertedFlag, MaxReadLength);
  const std::size_t newLength = rewrite(Data(line), readLength);
  line.Length = static_cast<std::uint32_t>(std::min(newLength, readLength)) | flag;
}

}  // namespace kvt23
