#include "link/keyboard_transmission_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/system_keyboard_locks.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

const QColor kWindowGrey(0xC0, 0xC0, 0xC0);

}  // namespace

QString KeyboardTransmissionWindow::warning_text() {
    return QStringLiteral(
               "Please, connect the Base Station in Wedge connection and click \"Accept\".") +
           QStringLiteral("\r\r") +
           QStringLiteral(
               "IMPORTANT: During transmission the keyboard will be used by the system.") +
           QStringLiteral("\r") +
           QStringLiteral("and it will not be operative while transmission is in proccess.");
}

KeyboardTransmissionWindow::KeyboardTransmissionWindow(Prompt& prompt, KeyboardLocks& locks,
                                                       LinkOperation op, KeyboardTimings timings,
                                                       QWidget* parent)
    : QDialog(parent),
      prompt_(prompt),
      locks_(locks),
      op_(op),
      timings_(timings),
      body_([](KeyboardExchange&) { return Status(); }),
      // Until Accept runs the operation, closing the window calls it off.
      outcome_(Failure{QString(), Failure::Kind::Cancelled, {}, 0}) {
    BusyCursor busy;
    prepare_dialog(this, "keyboard_transmission_window", keyboard_caption(op));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kWindowGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout(this);
    warning_panel_ = new QLabel(this);
    warning_panel_->setObjectName(QStringLiteral("warning_panel"));
    warning_panel_->setFrameShape(QFrame::Panel);
    warning_panel_->setFrameShadow(QFrame::Sunken);
    warning_panel_->setWordWrap(true);
    warning_panel_->setMinimumWidth(380);
    // The label draws line feeds; the text keeps its CRs.
    warning_panel_->setText(QString(warning_text()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    warning_panel_->setAccessibleDescription(warning_text());
    column->addWidget(warning_panel_);

    status_label_ = new QLabel(this);
    status_label_->setObjectName(QStringLiteral("status_label"));
    column->addWidget(status_label_);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("gauge"));
    gauge_->setTextVisible(false);
    column->addWidget(gauge_);
    percent_label_ = new QLabel(this);
    percent_label_->setObjectName(QStringLiteral("percent_label"));
    percent_label_->setAlignment(Qt::AlignHCenter);
    column->addWidget(percent_label_);

    // Invisible but able to hold the focus: no border, and the window's grey
    // as both its background and its text colour.
    answer_box_ = new QLineEdit(this);
    answer_box_->setObjectName(QStringLiteral("answer_box"));
    answer_box_->setFrame(false);
    QPalette hidden = answer_box_->palette();
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Text, QPalette::Highlight,
                      QPalette::HighlightedText})
        hidden.setColor(role, kWindowGrey);
    answer_box_->setPalette(hidden);
    // Read-only: no caret is drawn or blinks, and the keys still arrive. What
    // the base types is kept in the answer alone: echoing each character into
    // the box would lay out and repaint the whole answer for every keystroke.
    answer_box_->setReadOnly(true);
    answer_box_->installEventFilter(this);
    column->addWidget(answer_box_);

    auto* buttons = new QHBoxLayout;
    accept_button_ = make_button(this, "accept_button", QStringLiteral("&Accept"));
    cancel_button_ = make_button(this, "cancel_button", QStringLiteral("&Cancel"));
    buttons->addWidget(accept_button_);
    buttons->addWidget(cancel_button_);
    column->addLayout(buttons);

    connect(accept_button_, &QPushButton::clicked, this, &KeyboardTransmissionWindow::on_accept);
    connect(cancel_button_, &QPushButton::clicked, this, &KeyboardTransmissionWindow::reject);

    gauge_->hide();
    percent_label_->hide();
    status_label_->hide();
    center_on_screen(this);
    prompt_.beep();
}

void KeyboardTransmissionWindow::on_accept() {
    accept_button_->hide();
    cancel_button_->hide();
    warning_panel_->hide();
    running_ = true;
    {
        BusyCursor busy;
        status_label_->setText(keyboard_status(op_));
        status_label_->show();
        KeyboardExchange exchange(locks_, answer_, *this, timings_);
        outcome_ = body_(exchange);
    }
    running_ = false;
    accept();
}

// Nothing closes the window while an operation runs: only its deadlines end it.
void KeyboardTransmissionWindow::reject() {
    if (!running_) QDialog::reject();
}

// The base's keystrokes go to the answer, not to the line edit's own editing.
bool KeyboardTransmissionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != answer_box_) return QDialog::eventFilter(watched, event);
    // While the base types, every key is its: claiming the key before the
    // shortcuts are looked up spares that search for each keystroke, and no
    // typed letter can trigger a button's mnemonic.
    if (event->type() == QEvent::ShortcutOverride && running_) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        answer_.type(QLatin1Char('\r'));
    else
        answer_.type(key->text());
    return true;
}

void KeyboardTransmissionWindow::set_gauge_range(int minimum, int maximum) {
    gauge_->setRange(minimum, std::max(minimum, maximum));
}
void KeyboardTransmissionWindow::set_gauge_value(int value) { gauge_->setValue(value); }
void KeyboardTransmissionWindow::show_gauge(bool shown) { gauge_->setVisible(shown); }
void KeyboardTransmissionWindow::set_label(const QString& text) { percent_label_->setText(text); }
void KeyboardTransmissionWindow::show_label(bool shown) { percent_label_->setVisible(shown); }

void KeyboardTransmissionWindow::focus_answer() {
    activateWindow();
    answer_box_->setFocus();
}

Status KeyboardWindowRunner::run(LinkOperation op, const Body& body) {
    auto locks = open_system_keyboard_locks();
    if (!locks) return locks.failure();
    KeyboardTransmissionWindow window(prompt_, **locks, op, {}, parent_());
    window.set_body(body);
    window.exec();
    return window.outcome();
}

}  // namespace quayline
