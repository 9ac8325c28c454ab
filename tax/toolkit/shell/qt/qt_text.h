// The system's 8-bit texts on screen, as Latin-1.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace shell_qt {

inline QString ToQt(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace shell_qt
