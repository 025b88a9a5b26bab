// What the authoring programs share: the frame of their main, in which one
// that runs out of memory says so and exits with status 2, having written
// nothing; and how they answer wrong arguments.
#pragma once

#include <iostream>
#include <new>
#include <string_view>

namespace kvt23 {

// Says what is wrong with the arguments, the usage and where the options are
// told; gives the exit status of wrong arguments.
inline int ToolUsageError(std::string_view tool, std::string_view usage, std::string_view why) {
  std::cerr << tool << ": " << why << '\n'
            << usage << "Run '" << tool << " --help' for the options.\n";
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
