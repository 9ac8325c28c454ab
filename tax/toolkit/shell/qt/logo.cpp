#include "logo.h"

namespace shell_qt {

QLabel* MakeLogo(QWidget* parent) {
  auto* logo = new QLabel(kProgramCaption, parent);
  logo->setObjectName("ibxlogo");
  QFont font = logo->font();
  font.setPointSize(font.pointSize() * 2);
  font.setBold(true);
  font.setItalic(true);
  logo->setFont(font);
  logo->setAlignment(Qt::AlignCenter);
  logo->setStyleSheet("QLabel { color: #1f3f7f; border: 2px solid #1f3f7f; padding: 8px 16px; }");
  logo->adjustSize();
  return logo;
}

}  // namespace shell_qt
