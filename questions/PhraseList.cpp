#include "PhraseList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kvt23 {

namespace {

// Closes a file descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : Fd_(fd) {}
  ~FileHandle() {
    if (Fd_ >= 0) ::close(Fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return Fd_; }

 private:
  int Fd_;
};

// The number of CRs and LFs in `data`. Counted in blocks of a fixed length
// with a one-byte count each (at most 128), which the compiler turns into wide
// compares and byte adds.
std::size_t CountBreaks(const char* data, std::size_t size) {
  constexpr std::size_t Block = 64;
  const auto isBreak = [](char c) { return (c == '\n') + (c == '\r'); };
  std::size_t breaks = 0;
  std::size_t i = 0;
  for (; i + Block <= size; i += Block) {
    unsigned char inBlock = 0;
    for (std::size_t j = 0; j < Block; ++j) {
      inBlock = static_cast<unsigned char>(inBlock + isBreak(data[i + j]));
    }
    breaks += inBlock;
  }
  for (; i < size; ++i) breaks += static_cast<std::size_t>(isBreak(data[i]));
  return breaks;
}

constexpr std::string_view PlaceholderText =
    "Hidden memo. Is used\nfirst to hold KVT23,\nthen right and wrong\nphrases.";

}  // namespace

PhraseList::PhraseList() { SetText(std::string(PlaceholderText)); }

std::optional<std::string> PhraseList::Load(const std::string& path) {
  const std::string cannotOpen = "Cannot open file " + path;
  // Non-blocking, so that a named pipe without a writer cannot hold us up before
  // the type check below rejects it.
  FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return cannotOpen;
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return cannotOpen;
  if (static_cast<std::uint64_t>(info.st_size) > Capacity) return "Text exceeds memo capacity";

  // Read to the end, whatever the size said (the file may change while we
  // read), but never more than one byte past the capacity. The buffer starts
  // one byte longer than the size said, so that the read that finds the end
  // has room and an unchanged file never regrows it; it is not cleared first,
  // as every byte kept is one read.
  constexpr std::size_t ReadLimit = Capacity + 1;
  std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
  auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
  // Read in pieces that stay in the cache, and count the line breaks of each
  // piece at once, so that the count costs no further pass over memory.
  constexpr std::size_t Piece = 256 * 1024;
  std::size_t filled = 0;
  std::size_t breaks = 0;
  for (;;) {
    if (filled == capacity) {
      if (filled == ReadLimit) return "Text exceeds memo capacity";
      capacity = std::min<std::size_t>(std::max<std::size_t>(filled * 2, 4096), ReadLimit);
      auto larger = std::make_unique_for_overwrite<char[]>(capacity);
      std::memcpy(larger.get(), bytes.get(), filled);
      bytes = std::move(larger);
    }
    const ssize_t got =
        ::read(file.Get(), bytes.get() + filled, std::min(capacity - filled, Piece));
    if (got < 0) {
      if (errno == EINTR) continue;
      return cannotOpen;
    }
    if (got == 0) break;
    breaks += CountBreaks(bytes.get() + filled, static_cast<std::size_t>(got));
    filled += static_cast<std::size_t>(got);
  }
  Adopt(std::move(bytes), filled, breaks);
  return std::nullopt;
}

void PhraseList::SetText(std::string bytes) {
  auto copy = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  Adopt(std::move(copy), bytes.size(), CountBreaks(bytes.data(), bytes.size()));
}

void PhraseList::Adopt(std::unique_ptr<char[]> bytes, std::size_t size, std::size_t breaks) {
  Bytes_ = std::move(bytes);
  Size_ = size;
  Inserted_.clear();
  Split(breaks);
}

void PhraseList::Split(std::size_t breaks) {
  // Every CR and every LF ends a line, except that an LF right after a CR
  // belongs to that CR. A break at the very end starts no further line.
  char* const begin = Bytes_.get();
  char* const end = begin + Size_;
  // The first CR or LF (`c`) at or after `from`, or `end`.
  const auto next = [end](char* from, char c) {
    void* const found = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return found != nullptr ? static_cast<char*>(found) : end;
  };

  // At most one line per break plus one: reserving it spares the regrowth copies.
  std::vector<Line> lines;
  lines.reserve(breaks + 1);

  // The next CR and the next LF are each looked for again only once passed,
  // so a file without CRs costs one search per line.
  char* start = begin;
  char* cr = next(begin, '\r');
  char* lf = next(begin, '\n');
  while (start < end) {
    if (cr < start) cr = next(start, '\r');
    if (lf < start) lf = next(start, '\n');
    char* const lineEnd = std::min(cr, lf);
    if (lineEnd == end) break;
    lines.push_back(Line{start, static_cast<std::size_t>(lineEnd - start)});
    start = lineEnd + (lineEnd == cr && lineEnd + 1 == lf ? 2 : 1);
  }
  if (start < end) lines.push_back(Line{start, static_cast<std::size_t>(end - start)});
  Lines_ = std::move(lines);
}

void PhraseList::Delete(std::int64_t index) {
  if (index < 0 || index >= Count()) return;
  Lines_.erase(Lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PhraseList::Insert(std::int64_t index, std::string_view text) {
  if (index < 0 || index > Count()) return;
  std::string& stored = Inserted_.emplace_back(text);
  Lines_.insert(Lines_.begin() + static_cast<std::ptrdiff_t>(index),
                Line{stored.data(), stored.size()});
}

}  // namespace kvt23
