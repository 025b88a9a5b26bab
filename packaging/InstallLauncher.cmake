# Runs at install time: writes the launcher with the paths of this installation,
# so that `cmake --install --prefix DIR` and the package both get a working one.
# Set by the caller: KVT23_DESKTOP_TEMPLATE, KVT23_DESKTOP_STAGE, KVT23_APP_ID,
# KVT23_WINDOW_CLASS, and the
# install folders KVT23_BINDIR and KVT23_DATADIR under the prefix.

# Exec= is a command line: a path with blanks or shell characters is quoted,
# and '%' starts a field code, so it is doubled.
function(kvt23_desktop_exec path out)
  set(value "${path}")
  if(value MATCHES "[ \t\n\"'\\\\<>~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
  endif()
  string(REPLACE "%" "%%" value "${value}")
  # Every key value is a string first: its backslashes are escaped once more.
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

kvt23_desktop_exec("${CMAKE_INSTALL_PREFIX}/${KVT23_BINDIR}/kvt23" KVT23_DESKTOP_EXEC)
# The program looks for its question folder data/ under the current folder.
string(REPLACE "\\" "\\\\" KVT23_DESKTOP_PATH "${CMAKE_INSTALL_PREFIX}/${KVT23_DATADIR}/kvt23")

# One staging folder per destination, so installs to different places never collide.
string(MD5 stage_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staged "${KVT23_DESKTOP_STAGE}/${stage_key}/${KVT23_APP_ID}.desktop")
configure_file("${KVT23_DESKTOP_TEMPLATE}" "${staged}" @ONLY)
# file(INSTALL) adds DESTDIR and records the file in the install manifest.
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${KVT23_DATADIR}/applications" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${staged}")
