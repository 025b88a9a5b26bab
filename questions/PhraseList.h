// The phrase list: the loaded question file as an ordered list of byte lines.
//
// The file's bytes stay in one buffer and each line is a span into it, so
// loading a file costs one read and one scan for line breaks. Texts given to
// Insert live in a side store. Get reads at most a line's first 4096 bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt23 {

class PhraseList {
 public:
  static constexpr std::size_t MaxReadLength = 4096;
  static constexpr std::uint64_t Capacity = 256ull * 1024 * 1024;

  // Holds the four placeholder lines until the first successful Load.
  PhraseList();

  // Replaces every line with the lines of the regular file at `path`. On failure
  // returns the error text ("Cannot open file <path>" or "Text exceeds memo
  // capacity") and leaves the list as it was.
  std::optional<std::string> Load(const std::string& path);

  // Replaces every line with the lines of `bytes`, cut at CR LF, lone CR or lone LF.
  void SetText(std::string bytes);

  std::int64_t Count() const { return static_cast<std::int64_t>(Lines_.size()); }

  // The line at `index`, at most its first 4096 bytes; empty at or beyond Count.
  std::string_view Get(std::int64_t index) const;

  // The whole line at `index`, however long; empty at or beyond Count. For
  // tools that copy lines; play reads through Get.
  std::string_view GetUncut(std::int64_t index) const;

  // Removes the line at `index`; nothing happens at or beyond Count.
  void Delete(std::int64_t index);

  // Makes `text` the line at `index` (0..Count); nothing happens beyond Count.
  void Insert(std::int64_t index, std::string_view text);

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
  struct Line {
    char* Data;
    std::size_t Length;
  };

  // Makes the first `size` bytes of `bytes` the text and splits it; `breaks`
  // is the number of CRs and LFs among them.
  void Adopt(std::unique_ptr<char[]> bytes, std::size_t size, std::size_t breaks);
  void Split(std::size_t breaks);

  std::unique_ptr<char[]> Bytes_;  // the loaded file, never moved after Split
  std::size_t Size_ = 0;
  std::deque<std::string> Inserted_;  // texts given to Insert; deque keeps their addresses
  std::vector<Line> Lines_;
};

inline std::string_view PhraseList::Get(std::int64_t index) const {
  if (index < 0 || index >= Count()) return {};
  const Line& line = Lines_[static_cast<std::size_t>(index)];
  return {line.Data, std::min(line.Length, MaxReadLength)};
}

inline std::string_view PhraseList::GetUncut(std::int64_t index) const {
  if (index < 0 || index >= Count()) return {};
  const Line& line = Lines_[static_cast<std::size_t>(index)];
  return {line.Data, line.Length};
}

template <typename Keep>
void PhraseList::KeepIf(Keep keep) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Lines_.size(); ++i) {
    const auto index = static_cast<std::int64_t>(i);
    if (keep(index, Get(index))) Lines_[kept++] = Lines_[i];
  }
  Lines_.resize(kept);
}

template <typename Rewrite>
void PhraseList::RewriteInPlace(std::int64_t index, Rewrite rewrite) {
  Line& line = Lines_[static_cast<std::size_t>(index)];
  const std::size_t readLength = std::min(line.Length, MaxReadLength);
  const std::size_t newLength = rewrite(line.Data, readLength);
  line.Length = std::min(newLength, readLength);
}

}  // namespace kvt23
