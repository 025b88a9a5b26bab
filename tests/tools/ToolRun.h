// Runs a built authoring program with arguments and collects what it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "TestFiles.h"

namespace kvt23::testing {

inline constexpr const char* CheckProgram = KVT23_CHECK_PROGRAM;
inline constexpr const char* CodeProgram = KVT23_CODE_PROGRAM;

inline constexpr std::string_view CheckUsage =
    "Usage: kvt23-check [--print] [--quiet] [--odds] FILE...\n"
    "  or:  kvt23-check --reorder NEWFILE [--print] [--quiet] [--odds] FILE\n";
// What follows the usage when the arguments are wrong.
inline constexpr std::string_view CheckUsageHint = "Run 'kvt23-check --help' for the options.\n";

struct ToolRun {
  int Status = -1;  // the exit status; -1 when the program did not exit normally
  std::string Out;
  std::string Err;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The report lines, each ended by a line feed, with each "@" standing for `path`.
inline std::string Report(const std::vector<std::string>& lines, const std::string& path) {
  std::string text;
  for (std::string line : lines) {
    for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at)) {
      line.replace(at, 1, path);
      at += path.size();
    }
    text += line + "\n";
  }
  return text;
}

// Runs `program` with `args`; its output goes through files in `scratch`, or its
// standard output to `stdoutTo` where one is given (Out is then empty).
inline ToolRun RunTool(const char* program, const std::vector<std::string>& args,
                       const TempDir& scratch, const std::string& stdoutTo = {}) {
  const std::filesystem::path out =
      stdoutTo.empty() ? scratch.Path() / "run.stdout" : std::filesystem::path(stdoutTo);
  const std::filesystem::path err = scratch.Path() / "run.stderr";
  std::string command = ShellQuoted(program);
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " </dev/null >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
  const int status = std::system(command.c_str());
  ToolRun run;
  if (status != -1 && WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  if (stdoutTo.empty()) run.Out = ReadBytes(out);
  run.Err = ReadBytes(err);
  return run;
}

}  // namespace kvt23::testing
