#include "PhraseList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "LoaderTexts.h"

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

bool IsBreak(char c) { return c == '\n' || c == '\r'; }

// The number of lines of a text of `size` bytes with `breaks` breaks whose
// last byte is `last`: a break at the very end starts no further line.
std::size_t LinesOf(std::size_t size, std::size_t breaks, char last) {
  return breaks + (size > 0 && !IsBreak(last) ? 1 : 0);
}

}  // namespace

// Counted in blocks of a fixed length with a one-byte count each (at most 64),
// which the compiler turns into wide compares and byte adds.
std::size_t CountBreaks(const char* data, std::size_t size) {
  constexpr std::size_t Block = 64;
  const auto isBreak = [data](std::size_t i) {
    return (data[i] == '\n') + ((data[i] == '\r') & (data[i + 1] != '\n'));
  };
  std::size_t breaks = 0;
  std::size_t i = 0;
  for (; i + Block <= size; i += Block) {
    unsigned char inBlock = 0;
    for (std::size_t j = 0; j < Block; ++j) {
      inBlock = static_cast<unsigned char>(inBlock + isBreak(i + j));
    }
    breaks += inBlock;
  }
  for (; i < size; ++i) breaks += static_cast<std::size_t>(isBreak(i));
  return breaks;
}

PhraseList::PhraseList() { SetText(std::string(loadertexts::Placeholder)); }

std::optional<std::string> PhraseList::Load(const std::string& path, const LoadOptions& options) {
  try {
    const std::string cannotOpen = std::string(loadertexts::CannotOpenLead) + path;
    // Non-blocking, so that a named pipe without a writer cannot hold us up before
    // the type check below rejects it.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) return cannotOpen;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return cannotOpen;
    if (static_cast<std::uint64_t>(info.st_size) > Capacity)
      return std::string(loadertexts::CapacityError);

    // Read to the end, whatever the size said (the file may change while we
    // read), but never more than one byte past the capacity. The buffer starts
    // one byte longer than the size said, so that the read that finds the end
    // has room and an unchanged file never regrows it; it is not cleared first,
    // as every byte kept is one read.
    constexpr std::size_t ReadLimit = Capacity + 1;
    std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    // Read in pieces that stay in the cache, and count the line breaks of each
    // piece at once, so that the count costs no further pass over memory. A
    // piece's last byte waits for the next piece, which tells whether a CR
    // there is followed by an LF.
    constexpr std::size_t Piece = 256 * 1024;
    std::size_t filled = 0;
    std::size_t counted = 0;
    std::size_t breaks = 0;
    for (;;) {
      if (filled == capacity) {
        if (filled == ReadLimit) return std::string(loadertexts::CapacityError);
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
      filled += static_cast<std::size_t>(got);
      breaks += CountBreaks(bytes.get() + counted, filled - 1 - counted);
      counted = filled - 1;
    }
    const char last = filled > 0 ? bytes[filled - 1] : '\0';
    if (filled > 0 && IsBreak(last)) ++breaks;
    const std::size_t lines = LinesOf(filled, breaks, last);
    if (!Fits(filled, lines, options)) return std::string(loadertexts::CapacityError);
    Adopt(std::move(bytes), filled, lines, options.RecordOrigins);
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::string(loadertexts::CapacityError);
  }
}

void PhraseList::SetText(std::string bytes) {
  auto copy = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  copy[bytes.size()] = '\0';
  const std::size_t breaks = CountBreaks(copy.get(), bytes.size());
  Adopt(std::move(copy), bytes.size(),
        LinesOf(bytes.size(), breaks, bytes.empty() ? '\0' : bytes.back()), false);
}

void PhraseList::Adopt(std::unique_ptr<char[]> bytes, std::size_t size, std::size_t lineCount,
                       bool recordOrigins) {
  // Every CR and every LF ends a line, except that an LF right after a CR
  // belongs to that CR. A break at the very end starts no further line.
  char* const begin = bytes.get();
  char* const end = begin + size;
  // The first CR or LF (`c`) at or after `from`, or `end`.
  const auto next = [end](char* from, char c) {
    void* const found = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return found != nullptr ? static_cast<char*>(found) : end;
  };

  static_assert(sizeof(Line) == LineEntryBytes);
  std::vector<Line> lines;
  lines.reserve(lineCount);
  std::vector<std::uint32_t> origins;
  if (recordOrigins) origins.reserve(lineCount);
  const auto add = [&](char* start, char* lineEnd) {
    lines.push_back(Line{static_cast<std::uint32_t>(start - begin),
                         static_cast<std::uint32_t>(lineEnd - start)});
  };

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
    add(start, lineEnd);
    start = lineEnd + (lineEnd == cr && lineEnd + 1 == lf ? 2 : 1);
  }
  if (start < end) add(start, end);
  if (recordOrigins) {
    for (std::size_t i = 0; i < lines.size(); ++i) origins.push_back(static_cast<std::uint32_t>(i));
  }

  // Nothing below allocates.
  Bytes_ = std::move(bytes);
  Size_ = size;
  Inserted_.clear();
  Lines_ = std::move(lines);
  Origins_ = std::move(origins);
  RecordingOrigins_ = recordOrigins;
}

std::vector<std::uint32_t> PhraseList::TakeOrigins() {
  RecordingOrigins_ = false;
  return std::move(Origins_);
}

std::uint64_t PhraseList::HeldBytes() const {
  return Size_ + Lines_.capacity() * sizeof(Line) + Origins_.capacity() * sizeof(std::uint32_t);
}

void PhraseList::Delete(std::int64_t index) {
  if (index < 0 || index >= Count()) return;
  Lines_.erase(Lines_.begin() + static_cast<std::ptrdiff_t>(index));
  if (RecordingOrigins_) Origins_.erase(Origins_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PhraseList::Insert(std::int64_t index, std::string_view text) {
  if (index < 0 || index > Count()) return;
  Inserted_.emplace_back(text);
  Lines_.insert(Lines_.begin() + static_cast<std::ptrdiff_t>(index),
                Line{static_cast<std::uint32_t>(Inserted_.size() - 1),
                     static_cast<std::uint32_t>(text.size()) | InsertedFlag});
  if (RecordingOrigins_) {
    Origins_.insert(Origins_.begin() + static_cast<std::ptrdiff_t>(index), NoOrigin);
  }
}

}  // namespace kvt23
