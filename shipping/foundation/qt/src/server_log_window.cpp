// The log window: painting the ring, its menu, close requests, placement and font.
#include "foundation/qt/server_log_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "foundation/qt/popup_window.h"
#include "platform/qt_display.h"

namespace foundation_qt {
namespace {

using foundation::LogFont;

const QColor kSilver(192, 192, 192);
constexpr int kNormalWeight = 400;

QFont qfont_of(const LogFont& font) {
  QFont q(QString::fromLatin1(font.face_name));
  q.setStyleHint(QFont::TypeWriter);  // a face this desktop lacks falls to a fixed-pitch one
  // The sign is dropped, so -20 and 20 both give 20 pixels. Zero gives 14, because Qt refuses a
  // pixel size that is not positive.
  int height = std::abs(font.height);
  q.setPixelSize(height > 0 ? height : 14);
  // A weight of 0 or less leaves Qt's default; others are held within 100 to 900, so 950 becomes
  // 900.
  if (font.weight > 0) q.setWeight(static_cast<QFont::Weight>(font.weight < 100 ? 100 : font.weight > 900 ? 900 : font.weight));
  q.setItalic(font.italic != 0);
  q.setUnderline(font.underline != 0);
  q.setStrikeOut(font.strike_out != 0);
  return q;
}

// Starts from the font before, so that fields without a counterpart here keep their values.
LogFont logfont_of(const QFont& q, const LogFont& before) {
  LogFont font = before;
  // pixelSize is -1 for a font set in points, as a font dialog may return; the measured height
  // stands in for it then.
  int pixels = q.pixelSize() > 0 ? q.pixelSize() : QFontMetrics(q).height();
  // Stored negative: 20 pixels become -20, which qfont_of turns back into 20.
  font.height = -pixels;
  font.weight = q.weight() == QFont::Normal ? kNormalWeight : q.weight();
  font.italic = q.italic() ? 1 : 0;
  font.underline = q.underline() ? 1 : 0;
  font.strike_out = q.strikeOut() ? 1 : 0;
  // Clears the whole array first so that nothing of a longer earlier name stays behind the new
  // one. snprintf cuts a name that does not fit and still terminates it.
  std::memset(font.face_name, 0, sizeof font.face_name);
  std::snprintf(font.face_name, sizeof font.face_name, "%s", q.family().toLatin1().constData());
  return font;
}

// Joins the widget to the framework's window interface and owns it, so the widget goes when the
// framework lets go of this object.
class QtServerWindow : public foundation::ServerWindow {
 public:
  QtServerWindow(foundation::ServerSettings& settings, foundation::ServerLog& log) : window_(settings, log) {}
  platform::Window& window() override { return window_; }
  void run() override { window_.run(); }
  void quit() override { window_.post_quit(0); }
  std::string title() const override { return window_.windowTitle().toStdString(); }
  ServerLogWindow& widget() { return window_; }

 private:
  ServerLogWindow window_;
};

}  // namespace

// Restores font and placement before the first showing. While shown_ is false save_placement does
// nothing, so these geometry changes do not overwrite the stored placement.
ServerLogWindow::ServerLogWindow(foundation::ServerSettings& settings, foundation::ServerLog& log)
    : settings_(settings), log_(log), proc_(settings, log) {
  setWindowTitle(QString::fromLatin1(settings.caption.c_str()));
  setMouseTracking(true);
  setAutoFillBackground(false);
  apply_font(foundation::read_log_font(settings.caption));
  foundation::WindowPlacement placement = foundation::read_window_placement(settings.caption);
  // The left edge alone decides: with kDefaultPosition there, the stored size is ignored too and
  // the window starts at 640 by 400.
  if (placement.left != foundation::kDefaultPosition) {
    setGeometry(placement.left, placement.top, placement.width, placement.height);
  } else {
    resize(640, 400);
  }
  if (placement.show_state == foundation::kShowMinimised) setWindowState(Qt::WindowMinimized);
  if (placement.show_state == foundation::kShowMaximised) setWindowState(Qt::WindowMaximized);
  setCursor(Qt::ArrowCursor);
  // The line itself is ignored, since paintEvent reads the ring afresh. The queued call brings
  // update() to the window's thread, whichever thread the log calls from.
  log_.set_display(true, [this](const char*, uint8_t) {
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
  });
  build_menu();
}

// The log's callback holds this window's address, so it is taken off before the window goes.
ServerLogWindow::~ServerLogWindow() { log_.set_display(false, nullptr); }

void ServerLogWindow::build_menu() {
  menu_ = new QMenu(this);
  menu_->addAction(QString::fromLatin1(foundation::kMenuFont), this, [this] {
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, qfont_of(font_), this);
    if (ok) choose_font(logfont_of(chosen, font_));
  });
  QMenu* levels = menu_->addMenu(QString::fromLatin1(foundation::kMenuDebugLevel));
  // Relies on the level commands being consecutive. The number shown is the distance from
  // kCommandLevelBase, so kCommandLevel4 reads "Level 4", while the first entry has a name of its
  // own.
  for (int command = foundation::kCommandDebugOff; command <= foundation::kCommandLevel4; ++command) {
    QString name = command == foundation::kCommandDebugOff
                       ? QString::fromLatin1(foundation::kMenuDebugOff)
                       : QString("Level %1").arg(command - foundation::kCommandLevelBase);
    QAction* action = levels->addAction(name, this, [this, command] { proc_.command(command); });
    action->setCheckable(true);
    // The command kept here is what menu() compares to set the marks.
    action->setData(command);
  }
  QAction* log_file = menu_->addAction(QString::fromLatin1(foundation::kMenuLogFile), this,
                                       [this] { proc_.command(foundation::kCommandLogFile); });
  log_file->setCheckable(true);
  log_file->setData(foundation::kCommandLogFile);
  menu_->addSeparator();
  // Goes through close(), so closeEvent asks as it does for any other close request.
  menu_->addAction("&Close", this, [this] { close(); });
}

// Works the marks out again at each call, because the level and the log file can also change
// without the menu.
QMenu* ServerLogWindow::menu() {
  int level = proc_.checked_level_command();
  QList<QAction*> actions = menu_->actions();
  for (QAction* action : actions) {
    if (action->data().toInt() == foundation::kCommandLogFile) action->setChecked(proc_.log_file_checked());
    if (QMenu* sub = action->menu()) {
      for (QAction* entry : sub->actions()) entry->setChecked(entry->data().toInt() == level);
    }
  }
  return menu_;
}

void ServerLogWindow::apply_font(const LogFont& font) {
  font_ = font;
  line_height_ = foundation::log_font_line_height(font);
  // Keeps the line height above zero for the layout in paintEvent.
  if (line_height_ <= 0) line_height_ = 14;
  setFont(qfont_of(font));
}

// Hands the font to proc_ first, then draws with it; the menu's font dialog ends here too.
void ServerLogWindow::choose_font(const LogFont& font) {
  proc_.font_chosen(font);
  apply_font(font);
  update();
}

intptr_t ServerLogWindow::handle_message(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return proc_.message(message, wparam, lparam);
}

// log_layout picks the lines that fit the height and gives each its top. drawText wants the
// baseline, hence the added ascent: a line with top 100 and ascent 11 is drawn at 111.
void ServerLogWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kSilver);
  painter.setFont(qfont_of(font_));
  painter.setBackground(kSilver);
  int ascent = QFontMetrics(painter.font()).ascent();
  log_.read_ring([&](const foundation::LogRing& ring) {
    for (const foundation::LogLinePlace& place : foundation::log_layout(ring.held(), height(), line_height_)) {
      const foundation::LogLine& line = ring.newest(place.newest_index);
      foundation::LogRgb rgb = foundation::log_colour(line.colour);
      painter.setPen(QColor(rgb.red, rgb.green, rgb.blue));
      painter.drawText(foundation::kLogLineX, place.y + ascent, QString::fromLatin1(line.text));
    }
  });
}

void ServerLogWindow::closeEvent(QCloseEvent* event) {
  // An ignored event leaves the window open and makes close() return false.
  if (!proc_.close_requested(*this)) {
    event->ignore();
    return;
  }
  event->accept();
  post_quit(0);  // the window has gone: the message loop ends
}

void ServerLogWindow::contextMenuEvent(QContextMenuEvent* event) { menu()->popup(event->globalPos()); }

void ServerLogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::AltModifier)) {
    menu()->popup(mapToGlobal(QPoint(0, 0)));
    return;
  }
  QtWindow::keyPressEvent(event);
}

void ServerLogWindow::mouseMoveEvent(QMouseEvent*) { setCursor(Qt::ArrowCursor); }

// Does nothing in service mode or before the first showing. Moves, resizes, state changes and the
// showing itself all end here.
void ServerLogWindow::save_placement() {
  if (settings_.service_mode || !shown_) return;
  Qt::WindowStates state = windowState();
  // Maximised is tested first, so a window that is both maximised and minimised is kept as
  // maximised.
  int32_t show = state & Qt::WindowMaximized   ? foundation::kShowMaximised
                 : state & Qt::WindowMinimized ? foundation::kShowMinimised
                                               : foundation::kShowNormal;
  // A maximised or minimised window saves the geometry it returns to: one of 500 by 300 that is
  // then maximised still saves 500 by 300, with the maximised state beside it.
  QRect normal = show == foundation::kShowNormal ? geometry() : normalGeometry();
  // The placement is a convenience: a failed save only means the next start uses the default.
  (void)foundation::save_window_placement(settings_.caption, {show, normal.x(), normal.y(), normal.width(), normal.height()});
}

void ServerLogWindow::showEvent(QShowEvent* event) {
  QtWindow::showEvent(event);
  // Set before saving, or this first save would be skipped.
  shown_ = true;
  save_placement();
}

void ServerLogWindow::moveEvent(QMoveEvent* event) {
  QtWindow::moveEvent(event);
  save_placement();
}

void ServerLogWindow::resizeEvent(QResizeEvent* event) {
  QtWindow::resizeEvent(event);
  save_placement();
}

void ServerLogWindow::changeEvent(QEvent* event) {
  QtWindow::changeEvent(event);
  // Font and title changes arrive here as well and do not touch the placement.
  if (event->type() == QEvent::WindowStateChange) save_placement();
}

// The display is checked before the application is made, since a QApplication ends the process
// when it finds none. The window keeps references to the settings and the log, so both must be
// there and outlive it.
std::unique_ptr<foundation::ServerWindow> make_log_window(const foundation::ServerWindowSetup& setup) {
  if (!platform::qt_display_available()) return nullptr;
  ensure_application();
  auto window = std::make_unique<QtServerWindow>(*setup.settings, *setup.log);
  window->widget().show();
  return window;
}

// The factory checks for a display when it is called, whereas use_popup_windows checks at once.
void use_log_window() {
  foundation::srv_set_window_factory(make_log_window);
  use_popup_windows();
}

}  // namespace foundation_qt
