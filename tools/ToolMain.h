// The frame of an authoring program's main: the program runs, and one that
// runs out of memory says so and exits with status 2, having written nothing.
#pragma once

#include <iostream>
#include <new>
#include <string_view>

namespace kvt23 {

inline int ToolMain(std::string_view tool, int (*run)(int, char**), int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << tool << ": out of memory; nothing written\n";
    return 2;
  }
}

}  // namespace kvt23
