// What the authoring programs share: the frame of their main, in which one
// that runs out of memory says so and exits with status 2, having written
// nothing; how they answer --help, --version and wrong arguments.
#pragma once

#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "kvt23/Version.h"

namespace kvt23 {

// Says what is wrong with the arguments, the usage and where the options are
// told; gives the exit status of wrong arguments.
inline int ToolUsageError(std::string_view tool, std::string_view usage, std::string_view why) {
  std::cerr << tool << ": " << why << '\n'
            << usage << "Run '" << tool << " --help' for the options.\n";
  return 2;
}

// Answers --help and --version, which every tool takes; nullopt for another argument,
// else the exit status.
inline std::optional<int> AnswerInfoOption(std::string_view arg, std::string_view tool,
                                           std::string_view usage, std::string_view help) {
  if (arg == "--help") {
    std::cout << usage << '\n' << help;
  } else if (arg == "--version") {
    std::cout << tool << ' ' << ReleaseNumber << '\n';
  } else {
    return std::nullopt;
  }
  return 0;
}

// Refuses an -o that names the question file `file` itself; nullopt when it
// names another file. `what` is what the tool writes ("the exam").
inline std::optional<int> RefuseToOverwrite(std::string_view tool, const std::string& out,
                                            const std::string& file, std::string_view what) {
  std::error_code ignored;
  if (!std::filesystem::equivalent(out, file, ignored)) return std::nullopt;
  std::cerr << tool << ": -o " << out
            << " names the question file itself, which is never overwritten; give " << what
            << " another name\n";
  return 2;
}

inline int ToolMain(std::string_view tool, int (*run)(int, char**), int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << tool << ": out of memory; nothing written\n";
    return 2;
  }
}

}  // namespace kvt23
