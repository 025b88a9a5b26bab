// kvt23-code: writes the coded form of a plain question file, which the
// drill decodes back into exactly the plain lines.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "CodeFile.h"
#include "PhraseList.h"
#include "ToolMain.h"
#include "cd66sau.h"
#include "kvt23/Version.h"

namespace {

// The short usage text, which ToolUsageError gets along with the reason for each argument error
// and which AnswerInfoOption gets as well.
constexpr std::string_view Usage =
    "Usage: kvt23-code --scheme global|2009-08 --key KEY [-o OUT] FILE\n";

// The static_asserts below check the scheme names, marker lines, longest line and printable codes
// that this text quotes, so changing one of those constants stops the build until the text agrees
// with it.
constexpr std::string_view Help =
    "Writes a coded copy of the plain question FILE: the marker line of the scheme,\n"
    "the key line KEY, then every line of FILE coded so that the drill decodes it\n"
    "into exactly that line. Comment lines, and lines of spaces, are coded too; an\n"
    "empty line stays empty. Lines may end in LF, CR LF or CR in FILE; the output\n"
    "uses LF. A FILE named - is a file of that name, not standard input.\n"
    "\n"
    "A coded file can hold only printable ASCII. A line longer than 255 bytes, or\n"
    "with a byte outside the codes 32 to 126 (an accented letter, a curly quote or\n"
    "dash, a tab, a UTF-8 byte-order mark, which is named as such), cannot be\n"
    "carried by a coded file: such lines are listed, each with its length or its\n"
    "first such character as typed and, where there is one, the plain character to\n"
    "type instead, and nothing is written. kvt23-check notes these lines too. Once\n"
    "the copy is written, a line on standard error names where it went, the scheme\n"
    "and how many lines of FILE it holds.\n"
    "\n"
    "Warnings:\n"
    "  is the file coded already?\n"
    "                     A line of FILE begins with a scheme's marker line. If\n"
    "                     FILE is coded already, coding it again gives a copy the\n"
    "                     drill cannot use. If FILE is plain, the drill takes that\n"
    "                     line for a marker and FILE for a coded file, so FILE\n"
    "                     will not load as meant (the copy is sound): reword that\n"
    "                     line. The copy is written in either case.\n"
    "  the key holds '_'  A '_' in the key leaves its share of each line uncoded.\n"
    "                     The copy is written all the same; code the set again\n"
    "                     with a key without '_'.\n"
    "\n"
    "Exit status:\n"
    "  0  The coded copy was written.\n"
    "  1  The key or a line cannot be coded.\n"
    "  2  The arguments are wrong, or a file cannot be read or written.\n"
    "\n"
    "Options:\n"
    "  --scheme SCHEME    global (marker line \";Global coded file\") or 2009-08\n"
    "                     (marker line \";File code scheme 2009-08\"). The drill\n"
    "                     shows a short notice before it loads a global-coded file,\n"
    "                     and none for a 2009-08 one. The 2009-08 scheme puts a\n"
    "                     shift character in front of each coded line, which makes\n"
    "                     it one character longer than its plain line.\n"
    "  --key KEY          The key: 1 to 255 characters with codes 32 to 126. A '_'\n"
    "                     in the key leaves its share of each line uncoded (with\n"
    "                     the key '_' alone, the phrases and explanations stand as\n"
    "                     plain text), so choose a key without it.\n"
    "  -o OUT             Write to OUT instead of standard output. OUT must not be\n"
    "                     FILE itself; an existing OUT is replaced.\n"
    "  --help             Show the help and exit.\n"
    "  --version          Show the release number and exit.\n"
    "  --                 End the options, for a FILE whose name begins with a dash.\n";

// Run names the schemes to the user in this order, so the first two entries must keep these names
// and this order.
static_assert(kvt23::SchemeNames[0].Name == "global" && kvt23::SchemeNames[1].Name == "2009-08",
              "the usage line, --help and the unknown-scheme error name the schemes");
static_assert(Help.find(kvt23::GlobalMarker) != std::string_view::npos &&
                  Help.find(kvt23::FileCodeSchemeMarker) != std::string_view::npos,
              "--help quotes the marker lines");
static_assert(kvt23::MaxCodedLineLength == 255, "--help gives the longest line and key");
static_assert(cd66sau::FirstPrintableCode == 32 && cd66sau::LastPrintableCode == 126,
              "--help gives the printable codes");

// Every argument error goes through here, and Run returns this result as the exit status; the help
// gives that status as 2.
int UsageError(const std::string& why) { return kvt23::ToolUsageError("kvt23-code", Usage, why); }

// Run parses all arguments first, then loads FILE and checks the key and every line before it
// writes anything, so a refused key or line leaves no output. After that it gives warnings, writes
// the copy, checks the write and reports on standard error.
int Run(int argc, char** argv) {
  std::optional<std::string> schemeName;
  std::optional<std::string> key;
  std::optional<std::string> out;
  std::optional<std::string> file;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument as the option's value and advances i so the loop skips it. It
    // returns false only when the option is the last argument, so "--key -x" sets the key to "-x".
    const auto value = [&](std::optional<std::string>& target) {
      if (i + 1 >= argc) return false;
      target = argv[++i];
      return true;
    };
    // Only the first "--" ends the options; a second "--" after it is taken as FILE.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" is a file name here, so it never means standard input.
    if (optionsEnded || !arg.starts_with('-') || arg == "-") {
      if (file) return UsageError("only one FILE can be coded at a time");
      file = arg;
      continue;
    }
    // --help and --version end the run here with their own status, even if later arguments are
    // wrong.
    if (auto status = kvt23::AnswerInfoOption(arg, "kvt23-code", Usage, Help)) return *status;
    if (arg == "--scheme" || arg == "--key" || arg == "-o") {
      std::optional<std::string>& target = arg == "--scheme" ? schemeName
                                           : arg == "--key"  ? key
                                                             : out;
      // Each of the three options may appear once; a repeat is an error rather than an override.
      if (target) return UsageError(std::string(arg) + " given twice");
      if (!value(target)) return UsageError(std::string(arg) + " needs a value");
    } else {
      return UsageError("unknown option " + std::string(arg));
    }
  }
  if (!schemeName) return UsageError("--scheme is missing");
  if (!key) return UsageError("--key is missing");
  if (!file) return UsageError("FILE is missing");
  // The scheme name is checked only after all three required arguments are found, so a missing one
  // is reported first.
  const std::optional<kvt23::CodingScheme> scheme = kvt23::SchemeFromName(*schemeName);
  if (!scheme) return UsageError("unknown scheme " + *schemeName + " (global or 2009-08)");
  if (out) {
    // This runs before FILE is loaded; a status from it ends the run, and the help says OUT must
    // not be FILE.
    if (auto status = kvt23::RefuseToOverwrite("kvt23-code", *out, *file, "the coded copy")) {
      return *status;
    }
  }

  kvt23::PhraseList plain;
  // Load returns an error text when FILE cannot be read, which gives exit status 2, as the help
  // promises for unreadable files.
  if (auto error = plain.Load(*file)) {
    std::cerr << "kvt23-code: " << *error << '\n';
    return 2;
  }
  // The refusals are told as they are found and the coded lines written as
  // they are made: neither is held, so the tool needs little more memory than
  // the loaded file, however many lines it has.
  const auto tellRefusal = [&](const kvt23::CodingRefusal& refusal) {
    if (refusal.Line == 0) {
      std::cerr << "kvt23-code: the key cannot be used: " << refusal.Why << '\n';
    } else {
      std::cerr << "kvt23-code: " << *file << ':' << refusal.Line
                << ": cannot be coded: " << refusal.Why << '\n';
    }
  };
  kvt23::KeyArray keyArray{};
  std::optional<kvt23::CodingRefusal> keyFailure;
  // FindCodingRefusals reports each bad line through tellRefusal and returns their count. If that
  // count is above zero, the || skips FillCodingKey, so key errors are reported only for a file
  // whose lines all pass.
  if (kvt23::FindCodingRefusals(plain, *key, tellRefusal) > 0 ||
      (keyFailure = kvt23::FillCodingKey(keyArray, *key))) {
    if (keyFailure) tellRefusal(*keyFailure);
    std::cerr << "kvt23-code: nothing written\n";
    return 1;
  }
  if (auto marker = kvt23::FindMarkerLine(plain)) {
    std::cerr << "kvt23-code: " << *file << ':' << *marker + 1
              << ": warning: this line begins with a coding marker; is the file coded already?"
                 " If it is, code the plain set instead; if not, reword this line, which the"
                 " drill would take for a marker\n";
  }
  // This is a warning only; the copy is still written and the exit status stays 0.
  if (key->find('_') != std::string::npos) {
    std::cerr << "kvt23-code: warning: the key holds '_', which leaves part of each line uncoded;"
                 " choose a key without it\n";
  }

  std::ofstream stream;
  // The stream is binary so each line ends in LF on every platform, and trunc replaces an existing
  // OUT. A failed open shows up in the check after close.
  if (out) stream.open(*out, std::ios::binary | std::ios::trunc);
  std::ostream& coded = out ? stream : std::cout;
  // Each piece is written as WriteCodedFile hands it over, so the coded file is never held whole
  // in memory.
  kvt23::WriteCodedFile(plain, *scheme, *key, keyArray, [&coded](std::string_view piece) {
    coded.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  });
  if (!out) {
    // Flushing makes a write error on standard output visible before the success message.
    if (!std::cout.flush()) {
      std::cerr << "kvt23-code: cannot write to standard output\n";
      return 2;
    }
  } else {
    // close flushes the file, so the check after it catches a failed open as well as any failed
    // write.
    stream.close();
    if (!stream) {
      std::cerr << "kvt23-code: cannot write " << *out << '\n';
      return 2;
    }
  }
  // Said on standard error, which the coded lines never share.
  std::cerr << "kvt23-code: coded copy written to " << (out ? *out : "standard output") << " ("
            << *schemeName << " scheme): the marker line, the key line and the " << plain.Count()
            << " lines of " << *file << ", coded\n";
  // Reached only after the copy was written and flushed without error.
  return 0;
}

}  // namespace

// ToolMain runs Run under the tool's name and passes its result back as the exit status.
int main(int argc, char** argv) { return kvt23::ToolMain("kvt23-code", Run, argc, argv); }
