/*
 * Builds the main window, covers it with a start panel for the first seconds, then passes each
 * button press to the actions object or to the file and exit flows. Which buttons can be pressed
 * depends on whether a configuration is loaded, whether the buttons are in use and whether a hold
 * is open. Changes of the program state arrive through a subscription, which refreshes the
 * caption's mark and, if the buttons are in use and not held, the buttons too. A close request is
 * turned into a click on Exit, so both ways out run the same flow.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/focus_return.h"
#include "toolkit/progress_panel.h"

namespace quayline {

namespace {

// 6270 x 4350 twips at 15 twips a pixel.
constexpr QSize kWindowSize(418, 290);

// The size is a qreal set with setPointSizeF, so fractional sizes such as 8.25 and 13.5 are kept;
// setPointSize takes whole points only.
QFont ui_font(const QString& family, qreal points, bool bold, bool italic = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QLabel* start_label(QWidget* parent, const char* name, const QString& text, const QFont& font) {
    QLabel* label = make_label(parent, QLatin1String(name), text);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// CustomizeWindowHint drops the default title bar hints, so with just WindowTitleHint added back
// the bar shows a caption without the usual system menu and close button.
MainWindow::MainWindow(AppState& state, Prompt& prompt, MainWindowActions& actions, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      prompt_(prompt),
      actions_(actions),
      end_program_([] { QCoreApplication::quit(); }) {
    setObjectName(QStringLiteral("main_window"));
    show_caption(QStringLiteral("Quayline"));
    // Set before the children are made, which inherit it; build_start_panel also reads it back
    // through font() for its plain labels.
    setFont(ui_font(QStringLiteral("MS Sans Serif"), 8.25, true));

    system_command_button_ =
        make_button(this, "system_command_button", QStringLiteral("&System Command"));
    interface_programming_button_ =
        make_button(this, "interface_programming_button", QStringLiteral("&Interface Programming"));
    serial_number_button_ =
        make_button(this, "serial_number_button", QStringLiteral("&Base Station Serial Number"));
    rs232_output_button_ =
        make_button(this, "rs232_output_button", QStringLiteral("&RS232 Output Parameters"));
    data_format_button_ = make_button(this, "data_format_button", QStringLiteral("&Data Format"));
    communications_button_ =
        make_button(this, "communications_button", QStringLiteral("&Comunications"));
    load_file_button_ =
        make_button(this, "load_file_button", QStringLiteral("&Load file from disk..."));
    save_file_button_ =
        make_button(this, "save_file_button", QStringLiteral("&Save file to disk..."));
    about_button_ = make_button(this, "about_button", QStringLiteral("&About ..."));
    print_configuration_button_ =
        make_button(this, "print_configuration_button", QStringLiteral("&Print Configuration"));
    exit_button_ = make_button(this, "exit_button", QStringLiteral("&Exit"));
    compare_button_ = make_button(this, "compare_button", QStringLiteral("Co&mpare..."));
    trace_button_ = make_button(this, "trace_button", QStringLiteral("Last e&xchange..."));
    production_button_ = make_button(this, "production_button", QStringLiteral("Pr&oduction..."));

    auto* task_panel = new QFrame(this);
    task_panel->setObjectName(QStringLiteral("task_panel"));
    task_panel->setFrameShape(QFrame::Panel);
    task_panel->setFrameShadow(QFrame::Sunken);
    auto* left = new QVBoxLayout(task_panel);
    for (auto* b : {system_command_button_, interface_programming_button_, serial_number_button_,
                    rs232_output_button_, data_format_button_})
        left->addWidget(b);

    // Its caption ("Loading...", "Storing...") is set by the exchange showing it.
    // It shares the About button's place, sized for the larger of the two, so
    // showing it moves nothing below.
    progress_panel_ = new ProgressPanel(this);
    QWidget* about_place = progress_panel_->reserved_place(about_button_);

    auto* right = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             communications_button_, load_file_button_, save_file_button_, about_place,
             print_configuration_button_, compare_button_, trace_button_, production_button_})
        right->addWidget(w);
    right->addStretch(1);
    right->addWidget(exit_button_);

    auto* root = new QHBoxLayout(this);
    root->addWidget(task_panel, 3);
    root->addLayout(right, 2);
    // Tab goes as the eye does.
    const QList<QPushButton*> in_view = buttons_in_view_order();
    // Each step links one neighbouring pair, so the 14 buttons need 13 links, the first from
    // System Command to Interface Programming.
    for (qsizetype i = 1; i < in_view.size(); ++i) setTabOrder(in_view[i - 1], in_view[i]);

    connect_buttons();
    build_start_panel();

    // Takes the larger value in each direction: a size hint of 400 x 320 gives 418 x 320. This has
    // to follow the layouts, since the hint comes from them.
    setFixedSize(kWindowSize.expandedTo(sizeHint()));
    center_on_screen(this);

    // The start panel stays for five seconds with every button off.
    start_cursor_.emplace();
    disable_main_buttons();
    // disable_main_buttons leaves About and Print Configuration alone, so these two are switched
    // off here by hand. Print Configuration is also hidden until enable_main_buttons first shows
    // it.
    about_button_->setEnabled(false);
    print_configuration_button_->setEnabled(false);
    print_configuration_button_->hide();
    main_timer_ = new QTimer(this);
    main_timer_->setObjectName(QStringLiteral("main_timer"));
    main_timer_->setSingleShot(true);
    main_timer_->setInterval(kStartPanelMs);
    connect(main_timer_, &QTimer::timeout, this, &MainWindow::main_timer_fired);
    main_timer_->start();
    supervisor_mode_label_->setVisible(state_.supervisor_mode);
    // Hiding is what keeps this button out of reach without supervisor mode, since
    // enable_main_buttons enables it in either mode.
    production_button_->setVisible(state_.supervisor_mode);
    // Subscribed once the buttons exist, because the callback can lead to enable_main_buttons,
    // which uses their pointers. Until the start panel ends, buttons_in_use_ is false and a change
    // refreshes only the caption's mark.
    state_subscription_ = state_.listeners.subscribe([this](StateChange) { state_changed(); });
}

// The action is copied into the connected lambda, so it may be a temporary, but whatever it
// captures must live as long as the connection. With the window as context object, Qt drops the
// connection when the window goes. focus_back is destroyed after action() returns, and so after a
// hold or a disable and enable pair inside the action has finished.
template <typename Action>
void MainWindow::on_click(QPushButton* button, Action action) {
    connect(button, &QPushButton::clicked, this, [action] {
        // Back on the button once the buttons are enabled again.
        const FocusReturn focus_back;
        action();
    });
}

void MainWindow::connect_buttons() {
    on_click(system_command_button_, [this] { actions_.system_command(*this); });
    on_click(interface_programming_button_, [this] { actions_.interface_programming(*this); });
    on_click(serial_number_button_, [this] { actions_.serial_number(*this); });
    on_click(rs232_output_button_, [this] { actions_.rs232_output(*this); });
    on_click(data_format_button_, [this] { actions_.data_format(*this); });
    on_click(communications_button_, [this] { actions_.communications(*this); });
    on_click(about_button_, [this] { actions_.about(*this); });
    on_click(print_configuration_button_, [this] { actions_.print_configuration(*this); });
    on_click(compare_button_, [this] { actions_.compare(*this); });
    on_click(trace_button_, [this] { actions_.exchange_trace(*this); });
    // While bases are programmed the main window takes no other action.
    on_click(production_button_, [this] {
        ButtonHold hold(*this);
        actions_.production(*this);
    });
    on_click(load_file_button_, [this] {
        // Clears buttons_in_use_, so a state change during the load cannot turn the buttons on
        // halfway. enable_main_buttons then reads cfg_loaded as the load left it, whether it
        // succeeded or not.
        disable_main_buttons();
        load_cfg_file(state_, prompt_, *this);
        enable_main_buttons();
    });
    on_click(save_file_button_, [this] {
        disable_main_buttons();
        save_cfg_file(state_, prompt_, *this);
        enable_main_buttons();
    });
    on_click(exit_button_, [this] {
        // There is no matching enable here: exit_program turns the buttons back on itself when the
        // user stays.
        disable_main_buttons();
        exit_program();
    });
}

void MainWindow::build_start_panel() {
    start_panel_ = new QFrame(this);
    start_panel_->setObjectName(QStringLiteral("start_panel"));
    start_panel_->setFrameShape(QFrame::Panel);
    start_panel_->setFrameShadow(QFrame::Raised);
    // Without a filled background the buttons underneath would show through the panel.
    start_panel_->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(start_panel_);
    QFont title = ui_font(QStringLiteral("Arial Black"), 24, true, true);
    auto* title_label = start_label(start_panel_, "title_label", QStringLiteral("Quayline"), title);
    QPalette red = title_label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    title_label->setPalette(red);
    const QFont plain = font();
    column->addStretch(1);
    column->addWidget(title_label);
    column->addWidget(
        start_label(start_panel_, "purpose_label",
                    QStringLiteral("This program will allow the user to configure the"), plain));
    column->addWidget(start_label(start_panel_, "product_label",
                                  QStringLiteral("Skylark RF's Base Station"), plain));
    column->addWidget(start_label(start_panel_, "model_label", QStringLiteral("BX2210-07"),
                                  ui_font(QStringLiteral("Arial Black"), 18, false)));
    supervisor_mode_label_ =
        start_label(start_panel_, "supervisor_mode_label", QStringLiteral("Supervisor Mode"),
                    ui_font(QStringLiteral("MS Sans Serif"), 13.5, true, true));
    column->addWidget(supervisor_mode_label_);
    column->addStretch(1);
    // The panel belongs to no layout, so its size is set by hand here and again in resizeEvent.
    // Raising it puts it above the buttons made earlier.
    start_panel_->setGeometry(rect());
    start_panel_->raise();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The pointer is null until build_start_panel has run, and a resize may come before that.
    if (start_panel_) start_panel_->setGeometry(rect());
}

// Can also be called directly, before the time is up; stopping the timer first keeps it from
// firing a second time.
void MainWindow::main_timer_fired() {
    main_timer_->stop();
    enable_main_buttons();
    // enable_main_buttons does not touch About, so it is turned on here, once for the rest of the
    // run.
    about_button_->setEnabled(true);
    exit_button_->setEnabled(true);
    start_panel_->hide();
    start_cursor_.reset();
    // The keyboard starts on the first button that can be pressed.
    for (QPushButton* button : buttons_in_view_order()) {
        // isVisibleTo asks whether the button would show if the window did, so the choice also
        // works while the window itself is hidden. With no configuration loaded the five buttons
        // on the left are off, and the focus goes to Communications.
        if (button->isEnabled() && button->isVisibleTo(this)) {
            button->setFocus();
            break;
        }
    }
    if (!start_file_.isEmpty()) {
        disable_main_buttons();
        // std::exchange empties start_file_ before the file is opened, so another call of this
        // method does not open it again.
        open_cfg_file(state_, prompt_, *this, std::exchange(start_file_, QString()));
        enable_main_buttons();
    }
}

QList<QPushButton*> MainWindow::buttons_in_view_order() const {
    return {system_command_button_, interface_programming_button_,
            serial_number_button_,  rs232_output_button_,
            data_format_button_,    communications_button_,
            load_file_button_,      save_file_button_,
            about_button_,          print_configuration_button_,
            compare_button_,        trace_button_,
            production_button_,     exit_button_};
}

// "[*]" is Qt's placeholder for the modified mark: it shows as a star while the window is marked
// modified and as nothing otherwise. setWindowModified relies on it being in the title. caption_
// is stored without it, so caption() returns the plain text.
void MainWindow::show_caption(const QString& caption) {
    caption_ = caption;
    setWindowTitle(caption + QStringLiteral("[*]"));
    refresh_modified();
}

void MainWindow::refresh_modified() { setWindowModified(changed_since_file(state_)); }

void MainWindow::state_changed() {
    refresh_modified();
    // A hold gives each button back its state when it ends.
    if (buttons_in_use_ && button_holds_ == 0) enable_main_buttons();
}

// Holds may nest if the inner one ends first. The outer hold records Exit as enabled, the inner
// one records it as disabled; ending the inner puts back disabled, ending the outer puts back
// enabled. The count tells state_changed to leave the buttons alone meanwhile. The buttons are
// kept as plain pointers, so they must outlive the hold.
MainWindow::ButtonHold::ButtonHold(MainWindow& window) : window_(window) {
    ++window_.button_holds_;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        held_.emplace_back(button, button->isEnabled());
        button->setEnabled(false);
    }
}

MainWindow::ButtonHold::~ButtonHold() {
    for (const auto& [button, enabled] : held_) button->setEnabled(enabled);
    --window_.button_holds_;
}

MainWindow::~MainWindow() = default;

// Buttons that work on a configuration follow cfg_loaded, while those that can obtain one, or need
// none, are turned on regardless. Since cfg_loaded is read afresh, calling this again is enough to
// bring the buttons up to date.
void MainWindow::enable_main_buttons() {
    buttons_in_use_ = true;
    const bool loaded = state_.cfg_loaded;
    for (auto* b : {system_command_button_, interface_programming_button_, serial_number_button_,
                    rs232_output_button_, data_format_button_, save_file_button_, compare_button_})
        b->setEnabled(loaded);
    print_configuration_button_->show();
    print_configuration_button_->setEnabled(loaded);
    for (auto* b : {communications_button_, load_file_button_, exit_button_, trace_button_,
                    production_button_})
        b->setEnabled(true);
}

void MainWindow::disable_main_buttons() {
    // Cleared so that state_changed cannot enable the buttons again before enable_main_buttons is
    // called.
    buttons_in_use_ = false;
    for (auto* b :
         {system_command_button_, interface_programming_button_, serial_number_button_,
          rs232_output_button_, data_format_button_, save_file_button_, communications_button_,
          load_file_button_, exit_button_, compare_button_, trace_button_, production_button_})
        b->setEnabled(false);
}

void MainWindow::exit_program() {
    // The qualified name is needed because this method hides the free function of the same name.
    if (quayline::exit_program(state_, prompt_, *this) == ExitDecision::Stay) {
        enable_main_buttons();
        return;
    }
    // Must be set before end_program_ runs: quitting can ask the windows to close first, and a
    // closeEvent that still ignored the request would hold up the quit.
    ending_ = true;
    end_program_();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing by the window manager takes the same road as the Exit button, so
    // unsaved changes are offered for saving.
    if (ending_) {
        event->accept();
        return;
    }
    // The event is refused even if the user goes on to leave, since the program is ended by
    // end_program_ and not by this close. click() runs the whole exit flow before it returns.
    // While Exit is disabled, as under the start panel or during a hold, the request is simply
    // dropped.
    event->ignore();
    if (exit_button_->isEnabled()) exit_button_->click();
}

}  // namespace quayline
