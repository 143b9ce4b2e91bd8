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
    prepare_dialog(this, "frm_keyb", keyboard_caption(op));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kWindowGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout(this);
    ssp_keyb_wrning_ = new QLabel(this);
    ssp_keyb_wrning_->setObjectName(QStringLiteral("ssp_keyb_wrning"));
    ssp_keyb_wrning_->setFrameShape(QFrame::Panel);
    ssp_keyb_wrning_->setFrameShadow(QFrame::Sunken);
    ssp_keyb_wrning_->setWordWrap(true);
    ssp_keyb_wrning_->setMinimumWidth(380);
    // The label draws line feeds; the text keeps its CRs.
    ssp_keyb_wrning_->setText(
        QString(warning_text()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    ssp_keyb_wrning_->setAccessibleDescription(warning_text());
    column->addWidget(ssp_keyb_wrning_);

    lbl_status_ = new QLabel(this);
    lbl_status_->setObjectName(QStringLiteral("lbl_status"));
    column->addWidget(lbl_status_);
    gauge_keyb_ = new QProgressBar(this);
    gauge_keyb_->setObjectName(QStringLiteral("gauge_keyb"));
    gauge_keyb_->setTextVisible(false);
    column->addWidget(gauge_keyb_);
    lbl_percent_keyb_ = new QLabel(this);
    lbl_percent_keyb_->setObjectName(QStringLiteral("lbl_percent_keyb"));
    lbl_percent_keyb_->setAlignment(Qt::AlignHCenter);
    column->addWidget(lbl_percent_keyb_);

    // Invisible but able to hold the focus: no border, and the window's grey
    // as both its background and its text colour.
    txtBufferIn_ = new QLineEdit(this);
    txtBufferIn_->setObjectName(QStringLiteral("txtBufferIn"));
    txtBufferIn_->setFrame(false);
    QPalette hidden = txtBufferIn_->palette();
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Text, QPalette::Highlight,
                      QPalette::HighlightedText})
        hidden.setColor(role, kWindowGrey);
    txtBufferIn_->setPalette(hidden);
    txtBufferIn_->installEventFilter(this);
    column->addWidget(txtBufferIn_);
    connect(&answer_, &TypedAnswer::changed, this,
            [this] { txtBufferIn_->setText(answer_.text()); });

    auto* buttons = new QHBoxLayout;
    cmd_Accept_keyb_tx_ = make_button(this, "cmd_Accept_keyb_tx", QStringLiteral("&Accept"));
    cmd_Cancel_keyb_tx_ = make_button(this, "cmd_Cancel_keyb_tx", QStringLiteral("&Cancel"));
    buttons->addWidget(cmd_Accept_keyb_tx_);
    buttons->addWidget(cmd_Cancel_keyb_tx_);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmd_Accept_keyb_tx_, &QPushButton::clicked, this,
            &KeyboardTransmissionWindow::on_accept);
    connect(cmd_Cancel_keyb_tx_, &QPushButton::clicked, this, &KeyboardTransmissionWindow::reject);

    gauge_keyb_->hide();
    lbl_percent_keyb_->hide();
    lbl_status_->hide();
    center_on_screen(this);
    prompt_.beep();
}

void KeyboardTransmissionWindow::on_accept() {
    cmd_Accept_keyb_tx_->hide();
    cmd_Cancel_keyb_tx_->hide();
    ssp_keyb_wrning_->hide();
    running_ = true;
    {
        BusyCursor busy;
        lbl_status_->setText(keyboard_status(op_));
        lbl_status_->show();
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
    if (watched != txtBufferIn_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        answer_.type(QLatin1Char('\r'));
    else
        answer_.type(key->text());
    return true;
}

void KeyboardTransmissionWindow::set_gauge_range(int minimum, int maximum) {
    gauge_keyb_->setRange(minimum, std::max(minimum, maximum));
}
void KeyboardTransmissionWindow::set_gauge_value(int value) { gauge_keyb_->setValue(value); }
void KeyboardTransmissionWindow::show_gauge(bool shown) { gauge_keyb_->setVisible(shown); }
void KeyboardTransmissionWindow::set_label(const QString& text) {
    lbl_percent_keyb_->setText(text);
}
void KeyboardTransmissionWindow::show_label(bool shown) { lbl_percent_keyb_->setVisible(shown); }

void KeyboardTransmissionWindow::focus_answer() {
    activateWindow();
    txtBufferIn_->setFocus();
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
