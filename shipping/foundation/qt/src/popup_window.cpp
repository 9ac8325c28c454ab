// The windowed pop-up: its text and colours, painting, and the keys and timer that close it.
#include "foundation/qt/popup_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include "foundation/base/language.h"
#include "platform/qt_display.h"

namespace foundation_qt {
namespace {

// Number of the library message that msg_get fetches for the line below the caller's text.
constexpr int kPressAnyKey = 1;
constexpr int kMargin = 5;
constexpr int kFontHeight = 14;

QColor colour_of(int index) {
  const foundation::PopupRgb& rgb = foundation::popup_palette(index);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

// Qt allows one application object per process, so an existing one is returned whatever its type,
// and a QApplication is made only when there is none.
QCoreApplication* ensure_application() {
  if (QCoreApplication* application = QCoreApplication::instance()) return application;
  // QApplication keeps references to argc and argv for as long as it lives, so they are static and
  // not locals.
  static int argc = 1;
  static char name[] = "server";
  static char* argv[] = {name, nullptr};
  return new QApplication(argc, argv);  // lives until the process ends
}

PopupWindow::PopupWindow(const char* text, uint32_t timeout_ms)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  char press[80];
  foundation::msg_get(kPressAnyKey, sizeof press, press);
  // A null text counts as empty. "Timed" becomes "Timed", an empty line and "Press any key..."
  // when the language is English.
  QByteArray composed = QByteArray(text != nullptr ? text : "") + "\n\n" + press + "...";
  // One byte more than the composed text, so that it fits with its terminator even when there is
  // no escape sequence to take out.
  QByteArray plain(composed.size() + 1, '\0');
  size_t length = foundation::popup_parse_colors(composed.constData(), plain.data(), static_cast<size_t>(plain.size()),
                                                 &colors_);
  shown_ = QString::fromLatin1(plain.constData(), static_cast<qsizetype>(length));
  // popup_window_show keeps the window on the stack, so Qt must not delete it on closing.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->virtualGeometry());
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, [this] { close(); });
  // QTimer takes a signed int, and a larger value would turn negative. 0xFFFFFFFF is cut to
  // 0x7FFFFFFF milliseconds, about 24 days.
  timer->start(static_cast<int>(timeout_ms > 0x7FFFFFFFu ? 0x7FFFFFFFu : timeout_ms));
}

void PopupWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colour_of(colors_.background));
  QFont font("Fixedsys");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(kFontHeight);
  painter.setFont(font);
  painter.setPen(colour_of(colors_.text));
  painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, shown_);
}

void PopupWindow::keyPressEvent(QKeyEvent* event) {
  // Shift alone has an empty text and leaves the window open.
  if (!event->text().isEmpty()) close();  // a typed character, as the terminal form takes one
}

void PopupWindow::mouseMoveEvent(QMouseEvent*) { setCursor(Qt::ArrowCursor); }

// The key and the timer both end here through close(), and done_ is what ends the loop in
// popup_window_show.
void PopupWindow::closeEvent(QCloseEvent* event) {
  done_ = true;
  event->accept();
}

void popup_window_show(const char* text, uint32_t timeout_ms) {
  QCoreApplication* application = ensure_application();
  // Captures the pointer and not the characters. Both branches below wait until show has returned,
  // so the text need last no longer than this call.
  auto show = [text, timeout_ms] {
    PopupWindow window(text, timeout_ms);
    window.show();
    window.raise();
    window.activateWindow();
    QEventLoop loop;
    while (!window.done()) loop.processEvents(QEventLoop::WaitForMoreEvents);
  };
  // Widgets belong to the application's thread. A blocking queued call from that same thread would
  // deadlock, so there show runs directly; from another thread the call waits until the
  // application's thread processes events.
  if (QThread::currentThread() == application->thread()) {
    show();
  } else {
    QMetaObject::invokeMethod(application, show, Qt::BlockingQueuedConnection);
  }
}

void use_popup_windows() {
  // Without a display the presenter stays as it was.
  if (platform::qt_display_available()) foundation::popup_set_presenter(popup_window_show);
}

}  // namespace foundation_qt
