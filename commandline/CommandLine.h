// Command-line parameters ("clps"): at most seven, each cut to 35 bytes, that
// can set the question folder, the question file and direct opening.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt23 {

// Where the question file comes from; the command line can change all three.
struct QuestionSetSettings {
  std::string QuestionDir = "data\\";  // always ends in a backslash
  std::string QuestionFileName = "Kvt23Q1d.TXT";
  bool DirectFile = false;
  bool operator==(const QuestionSetSettings&) const = default;
};

inline constexpr std::size_t MaxClps = 7;
inline constexpr std::size_t MaxClpLength = 35;
inline constexpr std::string_view NoClpsSentinel = "RoGuE for no clps found";

struct ClpState {
  std::array<std::string, MaxClps> ClpTable;
  std::size_t ClpCount = 0;
  // Per entry: how many of its last bytes begin a UTF-8 character that the cut
  // to MaxClpLength split (0 when it split none).
  std::array<std::size_t, MaxClps> SplitTail{};
};

// Shows a message centred on the screen and returns when it is closed.
using CentredMessage = std::function<void(const std::string& text)>;

// Fills the table from the arguments (the program's name not included).
void ReadClps(ClpState& clps, const std::vector<std::string>& arguments,
              const CentredMessage& show);

// What an entry asks for, by its first three bytes upper-cased: "SIC", "QF:", "QP:" or
// "QFD"; anything else is not recognised.
enum class ClpKind : std::uint8_t { Sic, QuestionFile, QuestionDir, DirectFile, Unrecognised };
ClpKind KindOf(std::string_view entry);

// Reports an entry that is not recognised; a UTF-8 entry is quoted without the
// character its cut split. Returns whether it was recognised.
bool CheckClp(const ClpState& clps, std::size_t index, const CentredMessage& show);

// Applies entries 0 .. ClpCount - 1 in order.
void ApplyClps(const ClpState& clps, QuestionSetSettings& settings, const CentredMessage& show);

// The command line as start-up takes it: the table read from the arguments and the
// settings once its entries are applied to `defaults`.
struct CommandLine {
  ClpState Clps;
  QuestionSetSettings Settings;
};
CommandLine ReadCommandLine(const std::vector<std::string>& arguments, QuestionSetSettings defaults,
                            const CentredMessage& show);

// Backslashes become "/" where a path meets the file system.
std::string FileSystemPath(std::string path);

}  // namespace kvt23
