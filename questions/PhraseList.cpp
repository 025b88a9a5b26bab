#include "PhraseList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
  // read), but never more than one byte past the capacity.
  constexpr std::size_t ReadLimit = Capacity + 1;
  std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), ReadLimit), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled == ReadLimit) return "Text exceeds memo capacity";
      bytes.resize(std::min<std::size_t>(std::max<std::size_t>(filled * 2, 4096), ReadLimit));
    }
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return cannotOpen;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  SetText(std::move(bytes));
  return std::nullopt;
}

void PhraseList::SetText(std::string bytes) {
  Bytes_ = std::move(bytes);
  Inserted_.clear();
  Split();
}

void PhraseList::Split() {
  // Every CR and every LF ends a line, except that an LF right after a CR
  // belongs to that CR. A break at the very end starts no further line.
  std::vector<Line> lines;
  // At most one line per break plus one: reserving it spares the regrowth copies.
  lines.reserve(static_cast<std::size_t>(std::count(Bytes_.begin(), Bytes_.end(), '\n') +
                                         std::count(Bytes_.begin(), Bytes_.end(), '\r')) +
                1);
  char* const begin = Bytes_.data();
  const std::size_t size = Bytes_.size();
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < size) {
    const char c = begin[i];
    if (c != '\n' && c != '\r') {
      ++i;
      continue;
    }
    lines.push_back(Line{begin + start, i - start});
    i += (c == '\r' && i + 1 < size && begin[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < size) lines.push_back(Line{begin + start, size - start});
  Lines_ = std::move(lines);
}

std::string_view PhraseList::Get(std::int64_t index) const {
  if (index < 0 || index >= Count()) return {};
  const Line& line = Lines_[static_cast<std::size_t>(index)];
  return {line.Data, std::min(line.Length, MaxReadLength)};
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
