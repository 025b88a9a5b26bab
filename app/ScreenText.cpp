/*
 * Decodes bytes as UTF-8 when valid, else byte by byte as Windows-1252, and builds the serif
 * phrase font.
 */
#include "ScreenText.h"

#include "TextEncoding.h"

namespace {

QString FromWindows1252(std::string_view bytes) {
  QString text;
  // One QChar is appended per byte, so the byte count is the final length.
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text.append(QChar(static_cast<char16_t>(kvt23::Windows1252CodePoint(code))));
  }
  return text;
}

}  // namespace

QString ScreenText(std::string_view bytes) {
  if (!kvt23::IsValidUtf8(bytes)) return FromWindows1252(bytes);
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QFont PhraseFont() {
  QFont font;
  font.setFamily(PhraseFamily);
  font.setStyleHint(QFont::Serif);
  return font;
}
