// The About dialog: the component's product name and version, component name, module file name,
// file version and copyright, as the page read them.
#pragma once

#include <QDialog>

#include "property_page_model.h"

class QLabel;

namespace cardpipe_pages {

class AboutDialog : public QDialog {
 public:
  explicit AboutDialog(const PropertyPageModel& page, QWidget* parent = nullptr);
};

}  // namespace cardpipe_pages
