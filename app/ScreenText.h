// Bytes from a question file, a path or the command line become screen text
// here, and only here: as UTF-8 when they are valid UTF-8, else as Windows-1252.
#pragma once

#include <QString>
#include <string_view>

QString ScreenText(std::string_view bytes);
