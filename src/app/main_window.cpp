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
#include "toolkit/dialog_frame.h"
#include "toolkit/progress_panel.h"

namespace quayline {

namespace {

// 6270 x 4350 twips at 15 twips a pixel.
constexpr QSize kWindowSize(418, 290);

QFont ui_font(const QString& family, qreal points, bool bold, bool italic = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QLabel* start_label(QWidget* parent, const char* name, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

MainWindow::MainWindow(AppState& state, Prompt& prompt, MainWindowActions& actions, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      prompt_(prompt),
      actions_(actions),
      end_program_([] { QCoreApplication::quit(); }) {
    setObjectName(QStringLiteral("frmmenu"));
    setWindowTitle(QStringLiteral("Quayline"));
    setFont(ui_font(QStringLiteral("MS Sans Serif"), 8.25, true));

    Cmd_system_ = make_button(this, "Cmd_system", QStringLiteral("&System Command"));
    Cmd_Wedge_ = make_button(this, "Cmd_Wedge", QStringLiteral("&Interface Programming"));
    Cmd_barcodes_ =
        make_button(this, "Cmd_barcodes", QStringLiteral("&Base Station Serial Number"));
    Cmd_rs232_ = make_button(this, "Cmd_rs232", QStringLiteral("&RS232 Output Parameters"));
    Cmd_data_format_ = make_button(this, "Cmd_data_format", QStringLiteral("&Data Format"));
    Cmd_comunication_ = make_button(this, "Cmd_comunication", QStringLiteral("&Comunications"));
    cmd_load_file_ = make_button(this, "cmd_load_file", QStringLiteral("&Load file from disk..."));
    cmd_save_file_ = make_button(this, "cmd_save_file", QStringLiteral("&Save file to disk..."));
    cmd_about_ = make_button(this, "cmd_about", QStringLiteral("&About ..."));
    cmd_print_cfg_ = make_button(this, "cmd_print_cfg", QStringLiteral("&Print Configuration"));
    Cmd_exit_main_ = make_button(this, "Cmd_exit_main", QStringLiteral("&Exit"));

    auto* p3d_main = new QFrame(this);
    p3d_main->setObjectName(QStringLiteral("p3d_main"));
    p3d_main->setFrameShape(QFrame::Panel);
    p3d_main->setFrameShadow(QFrame::Sunken);
    auto* left = new QVBoxLayout(p3d_main);
    for (auto* b : {Cmd_system_, Cmd_Wedge_, Cmd_barcodes_, Cmd_rs232_, Cmd_data_format_})
        left->addWidget(b);

    // Its caption ("Loading...", "Storing...") is set by the exchange showing it.
    // It shares the About button's place, sized for the larger of the two, so
    // showing it moves nothing below.
    p3d_barraload_ = new ProgressPanel(this);
    QWidget* about_place = p3d_barraload_->reserved_place(cmd_about_);

    auto* right = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Cmd_comunication_, cmd_load_file_,
                                                      cmd_save_file_, about_place, cmd_print_cfg_})
        right->addWidget(w);
    right->addStretch(1);
    right->addWidget(Cmd_exit_main_);

    auto* root = new QHBoxLayout(this);
    root->addWidget(p3d_main, 3);
    root->addLayout(right, 2);

    connect_buttons();
    build_start_panel();

    setFixedSize(kWindowSize.expandedTo(sizeHint()));
    center_on_screen(this);

    // The start panel stays for five seconds with every button off.
    start_cursor_.emplace();
    disable_main_buttons();
    cmd_about_->setEnabled(false);
    cmd_print_cfg_->setEnabled(false);
    cmd_print_cfg_->hide();
    main_timer_ = new QTimer(this);
    main_timer_->setObjectName(QStringLiteral("main_timer"));
    main_timer_->setSingleShot(true);
    main_timer_->setInterval(kStartPanelMs);
    connect(main_timer_, &QTimer::timeout, this, &MainWindow::main_timer_fired);
    main_timer_->start();
    lbl_supervisor_mode_->setVisible(state_.supervisor_mode);
}

void MainWindow::connect_buttons() {
    connect(Cmd_system_, &QPushButton::clicked, this, [this] { actions_.system_command(*this); });
    connect(Cmd_Wedge_, &QPushButton::clicked, this,
            [this] { actions_.interface_programming(*this); });
    connect(Cmd_barcodes_, &QPushButton::clicked, this, [this] { actions_.serial_number(*this); });
    connect(Cmd_rs232_, &QPushButton::clicked, this, [this] { actions_.rs232_output(*this); });
    connect(Cmd_data_format_, &QPushButton::clicked, this, [this] { actions_.data_format(*this); });
    connect(Cmd_comunication_, &QPushButton::clicked, this,
            [this] { actions_.communications(*this); });
    connect(cmd_about_, &QPushButton::clicked, this, [this] { actions_.about(*this); });
    connect(cmd_print_cfg_, &QPushButton::clicked, this,
            [this] { actions_.print_configuration(*this); });
    connect(cmd_load_file_, &QPushButton::clicked, this, [this] {
        disable_main_buttons();
        load_cfg_file(state_, prompt_, *this);
        enable_main_buttons();
    });
    connect(cmd_save_file_, &QPushButton::clicked, this, [this] {
        disable_main_buttons();
        save_cfg_file(state_, prompt_);
        enable_main_buttons();
    });
    connect(Cmd_exit_main_, &QPushButton::clicked, this, [this] {
        disable_main_buttons();
        exit_program();
    });
}

void MainWindow::build_start_panel() {
    p3d_start_ = new QFrame(this);
    p3d_start_->setObjectName(QStringLiteral("p3d_start"));
    p3d_start_->setFrameShape(QFrame::Panel);
    p3d_start_->setFrameShadow(QFrame::Raised);
    p3d_start_->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(p3d_start_);
    QFont title = ui_font(QStringLiteral("Arial Black"), 24, true, true);
    auto* lbl_start1 = start_label(p3d_start_, "lbl_start1", QStringLiteral("Quayline"), title);
    QPalette red = lbl_start1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbl_start1->setPalette(red);
    const QFont plain = font();
    column->addStretch(1);
    column->addWidget(lbl_start1);
    column->addWidget(
        start_label(p3d_start_, "lbl_start2",
                    QStringLiteral("This program will allow the user to configure the"), plain));
    column->addWidget(
        start_label(p3d_start_, "lbl_start3", QStringLiteral("Skylark RF's Base Station"), plain));
    column->addWidget(start_label(p3d_start_, "lbl_start4", QStringLiteral("BX2210-07"),
                                  ui_font(QStringLiteral("Arial Black"), 18, false)));
    lbl_supervisor_mode_ =
        start_label(p3d_start_, "lbl_supervisor_mode", QStringLiteral("Supervisor Mode"),
                    ui_font(QStringLiteral("MS Sans Serif"), 13.5, true, true));
    column->addWidget(lbl_supervisor_mode_);
    column->addStretch(1);
    p3d_start_->setGeometry(rect());
    p3d_start_->raise();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (p3d_start_) p3d_start_->setGeometry(rect());
}

void MainWindow::main_timer_fired() {
    main_timer_->stop();
    enable_main_buttons();
    cmd_about_->setEnabled(true);
    Cmd_exit_main_->setEnabled(true);
    p3d_start_->hide();
    start_cursor_.reset();
}

MainWindow::~MainWindow() = default;

void MainWindow::enable_main_buttons() {
    const bool loaded = state_.cfg_loaded;
    for (auto* b :
         {Cmd_system_, Cmd_Wedge_, Cmd_barcodes_, Cmd_rs232_, Cmd_data_format_, cmd_save_file_})
        b->setEnabled(loaded);
    cmd_print_cfg_->show();
    cmd_print_cfg_->setEnabled(loaded);
    for (auto* b : {Cmd_comunication_, cmd_load_file_, Cmd_exit_main_}) b->setEnabled(true);
}

void MainWindow::disable_main_buttons() {
    for (auto* b : {Cmd_system_, Cmd_Wedge_, Cmd_barcodes_, Cmd_rs232_, Cmd_data_format_,
                    cmd_save_file_, Cmd_comunication_, cmd_load_file_, Cmd_exit_main_})
        b->setEnabled(false);
}

void MainWindow::exit_program() {
    if (quayline::exit_program(state_, prompt_, *this) == ExitDecision::Stay) {
        enable_main_buttons();
        return;
    }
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
    event->ignore();
    if (Cmd_exit_main_->isEnabled()) Cmd_exit_main_->click();
}

}  // namespace quayline
