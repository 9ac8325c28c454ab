#include "about_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "qt_text.h"

namespace cardpipe_pages {

AboutDialog::AboutDialog(const PropertyPageModel& page, QWidget* parent) : QDialog(parent) {
  setWindowTitle(ToQt(page.AboutCaption()));
  const VersionTexts& v = page.values().version;
  struct Row {
    const char* label;
    const char* name;
    const std::string& text;
  };
  const Row rows[] = {
      {"Product:", "productName", v.product_name},                // 230
      {"Product version:", "productVersion", v.product_version},  // 231
      {"Component:", "componentName", v.component_name},          // 232
      {"File name:", "fileName", v.file_name},                    // 233
      {"File version:", "fileVersion", v.file_version},           // 234
      {"Copyright:", "legalCopyright", v.legal_copyright},        // 235
  };
  auto* form = new QFormLayout;
  for (const Row& row : rows) {
    auto* text = new QLabel(ToQt(row.text));
    text->setObjectName(row.name);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(true);
    form->addRow(row.label, text);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  setMinimumWidth(360);
}

}  // namespace cardpipe_pages
