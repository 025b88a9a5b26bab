// Bytes from a question file, a path or the command line become screen text
// here, and only here: as UTF-8 when they are valid UTF-8, else as Windows-1252.
// The window and the printed exam show phrases in one face.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

QString ScreenText(std::string_view bytes);

// The serif face of the phrases and of the mode's question; where it is not
// installed, font matching falls back to another serif face.
inline constexpr QLatin1String PhraseFamily{"Times New Roman"};

// The phrase face at no particular size: its family, with the serif hint
// that the fallback asks for.
QFont PhraseFont();
