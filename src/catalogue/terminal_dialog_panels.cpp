// The panels of the terminal catalogue window, one builder each, and the
// bindings of their controls.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/terminal_choice.h"
#include "catalogue/terminal_dialog.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/digit_entry.h"
#include "toolkit/enter_key.h"

namespace quayline {

namespace {

// The least number of rows a list has room for. column_list multiplies it by the font's height, so
// a font 15 pixels high asks for at least 240 pixels.
constexpr int kVisibleRows = 16;
// In pixels, the least height of the three "Selected:" panels, so an empty one stands as tall as a
// filled one.
constexpr int kPanelHeight = 22;

// One column of the catalogue; the window's scroll bar moves all three.
QListWidget* column_list(QWidget* parent, const char* name) {
    // Both scroll bars are off because the shared bar beside the columns does their work. A bar
    // inside one list would take room from its rows, and that list would no longer line up with
    // its neighbours.
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMinimumHeight(kVisibleRows * list->fontMetrics().height());
    // Rows of one height: the list need not measure every entry.
    list->setUniformItemSizes(true);
    return list;
}

// The parent owns the field. Limits on what may be typed are not set here: the caller adds them,
// as build_entry_panel does for the number and the cable.
QLineEdit* entry_field(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

}  // namespace

// Each builder makes its widgets and stores them in members, and the steps after the builders use
// those members. So the calls that keep a hidden part's place, and the connections, can run only
// once every panel exists.
void TerminalDialog::build() {
    auto* grid = new QGridLayout(this);
    last_updated_label_ = make_label(this, QStringLiteral("lbl_last_updated"));
    // The palette is copied, changed and set again, since the widget hands out its own palette for
    // reading only.
    QPalette red = last_updated_label_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    last_updated_label_->setPalette(red);
    grid->addWidget(last_updated_label_, 0, 0, 1, 2, Qt::AlignRight);

    grid->addLayout(build_terminal_lists(), 1, 0);
    // The entry panel takes the lists' place while it is in use.
    grid->addWidget(build_entry_panel(), 1, 0);

    // The stretch at the end takes the spare height, so the three panels stay together at the top
    // when the window grows.
    auto* right = new QVBoxLayout;
    right->addLayout(build_selected_panel());
    right->addWidget(build_notes_panel());
    right->addWidget(build_special_connections());
    right->addStretch();
    grid->addLayout(right, 1, 1);

    grid->addLayout(build_command_buttons(), 2, 0, 1, 2);
    // The entry panel and the lists take turns in one place, which fits the
    // larger of them: the window keeps its size and its bottom row.
    for (QWidget* part : lists()) keep_place_when_hidden(part);
    for (QWidget* part : column_headers_) keep_place_when_hidden(part);
    for (QWidget* part :
         std::initializer_list<QWidget*>{list_scroll_bar_, notes_frame_, entry_panel_, add_fields_})
        keep_place_when_hidden(part);
    // Needs the three lists and the scroll bar, which build_terminal_lists has made by now.
    connect_lists();
}

// The three columns of the catalogue and the scroll bar that moves them.
QLayout* TerminalDialog::build_terminal_lists() {
    auto* layout = new QGridLayout;
    // No gap between the columns, so that three separate lists read as one table.
    layout->setHorizontalSpacing(0);
    name_list_ = column_list(this, "lst_terminal_name");
    cable_list_ = column_list(this, "lst_terminal_cable");
    number_list_ = column_list(this, "lst_terminal_cfg");
    // Only the names column can grow. The other two are fixed, so width gained by the window goes
    // to the names.
    name_list_->setMinimumWidth(250);
    cable_list_->setFixedWidth(60);
    number_list_->setFixedWidth(60);
    // Captions in the order lists() gives the columns: the loop below pairs them by index. A
    // column added to lists() needs a caption here too, or the loop reads past the end of this
    // array.
    const char* captions[] = {"TERMINAL NAME", "CABLE", "N. CFG"};
    // Taken only after the three members are set, since the list holds copies of the pointers.
    const QList<QListWidget*> columns = lists();
    for (int column = 0; column < columns.size(); ++column) {
        QLabel* header = make_label(this, QString(), QLatin1String(captions[column]));
        header->setAlignment(Qt::AlignCenter);
        header->setFrameStyle(QFrame::Panel | QFrame::Raised);
        column_headers_ << header;
        layout->addWidget(header, 0, column);
        layout->addWidget(columns[column], 1, column);
        // The dialog's event filter gets each list's events before the list itself does.
        columns[column]->installEventFilter(this);
    }
    list_scroll_bar_ = new QScrollBar(Qt::Vertical, this);
    list_scroll_bar_->setObjectName(QStringLiteral("vs_terminal_lista"));
    // The bar's value is a row number, as connect_lists uses it, so a list still without rows has
    // nothing but 0 to offer.
    list_scroll_bar_->setRange(0, 0);
    // In the lists' row and not the headers', so the bar is as tall as the rows it moves.
    layout->addWidget(list_scroll_bar_, 1, 3);
    return layout;
}

// The name typed for search, add and delete; adding asks for the rest too.
QWidget* TerminalDialog::build_entry_panel() {
    entry_panel_ = make_frame(this, "p3d_pide_terminal", QString());
    auto* layout = new QGridLayout(entry_panel_);
    entry_name_field_ = entry_field(entry_panel_, "txt_pide_name");
    QLabel* name_caption = make_label(entry_panel_, QString(), QStringLiteral("Terminal name:"));
    layout->addWidget(name_caption, 0, 0);
    layout->addWidget(entry_name_field_, 0, 1);

    // The fields that only adding needs share one widget, so that they can be shown or hidden in a
    // single call.
    add_fields_ = new QWidget(entry_panel_);
    auto* add = new QGridLayout(add_fields_);
    // Without this the inner grid would be set in by its own margins, and its fields would not
    // start where the name field starts.
    add->setContentsMargins(0, 0, 0, 0);
    entry_number_field_ = entry_field(add_fields_, "txt_pide_cfg");
    // Three digits are enough for the largest number, 255, but they also allow 256 to 999, so
    // compose_entry still checks the range.
    accept_digits_only(entry_number_field_, 3, prompt_);
    entry_cable_field_ = entry_field(add_fields_, "txt_pide_cable");
    // One digit is enough: compose_entry puts a 0 before it.
    accept_digits_only(entry_cable_field_, 2, prompt_);
    QGroupBox* cable_type = make_frame(add_fields_, "", QStringLiteral("Cable Type"));
    // An option's id is its position in this list: 0 is "V-" and 1 is "K-". Changing the order
    // changes what the ids mean to the code that reads them.
    cable_type_options_ = new OptionGroup(cable_type, new QHBoxLayout(cable_type), "opt_cable_type",
                                          {QStringLiteral("V-"), QStringLiteral("K-")});
    entry_notes_field_ = entry_field(add_fields_, "txt_pide_notes");
    QGroupBox* qrb = make_frame(add_fields_, "", QStringLiteral("QRB"));
    qrb_options_ = new OptionGroup(qrb, new QHBoxLayout(qrb), "opt_qrb",
                                   {QStringLiteral("QRB100"), QStringLiteral("QRB2")});
    add->addWidget(make_label(add_fields_, QString(), QStringLiteral("Configuration number:")), 0,
                   0);
    add->addWidget(entry_number_field_, 0, 1);
    add->addWidget(make_label(add_fields_, QString(), QStringLiteral("Cable:")), 1, 0);
    add->addWidget(entry_cable_field_, 1, 1);
    add->addWidget(cable_type, 2, 1);
    add->addWidget(make_label(add_fields_, QString(), QStringLiteral("Especial Notes:")), 3, 0);
    add->addWidget(entry_notes_field_, 3, 1);
    add->addWidget(qrb, 4, 1);
    layout->addWidget(add_fields_, 1, 0, 1, 2);
    // The name and the fields below it sit in two grids: one caption column
    // width for both, so that every field starts at one place.
    int caption_width = name_caption->sizeHint().width();
    // Runs after the captions are made, as it finds them among the children of add_fields_. If
    // "Terminal name:" needs 80 pixels and the widest caption below needs 130, both grids get a
    // first column of 130.
    for (const QLabel* caption : add_fields_->findChildren<QLabel*>())
        caption_width = std::max(caption_width, caption->sizeHint().width());
    layout->setColumnMinimumWidth(0, caption_width);
    add->setColumnMinimumWidth(0, caption_width);

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = make_button(entry_panel_, "cmd_pide_ok", QStringLiteral("&Ok"));
    QPushButton* cancel = make_button(entry_panel_, "cmd_pide_cancel", QStringLiteral("&Cancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // Row 3 is empty and takes the spare height, which keeps the fields and buttons at the top of
    // the place shared with the lists.
    layout->setRowStretch(3, 1);
    connect(ok, &QPushButton::clicked, this, &TerminalDialog::entry_ok);
    connect(cancel, &QPushButton::clicked, this, &TerminalDialog::end_entry);
    // Enter in any of the four fields does what Ok does, so a name can be searched for without
    // leaving the keyboard.
    for (QLineEdit* field :
         {entry_name_field_, entry_number_field_, entry_cable_field_, entry_notes_field_})
        run_on_enter(field, [this] { entry_ok(); });
    // The window opens on the lists; the panel stays out of sight until an entry starts.
    entry_panel_->hide();
    return entry_panel_;
}

// "Selected:" terminal, cable and number; the cable panel opens its drawing.
QLayout* TerminalDialog::build_selected_panel() {
    auto* layout = new QGridLayout;
    layout->addWidget(make_label(this, QString(), QStringLiteral("Selected:")), 0, 0, 1, 3);
    // Names from the user's catalogue may be longer than any shipped one:
    // they are shown cut, and the window keeps its size.
    selected_terminal_panel_ = make_elided_panel(
        this, QStringLiteral("p3d_terminal"),
        std::max(220,
                 fontMetrics().horizontalAdvance(QLatin1String(kWidestShippedTerminalName)) + 12));
    // Fixed widths in pixels are enough for the cable and the number, which are short; only the
    // terminal's panel is measured against a name.
    selected_cable_panel_ = make_elided_panel(this, QStringLiteral("p3d_cable"), 60);
    selected_number_panel_ = make_elided_panel(this, QStringLiteral("p3d_number"), 50);
    for (QLabel* panel : {selected_terminal_panel_, selected_cable_panel_, selected_number_panel_})
        panel->setMinimumHeight(kPanelHeight);
    selected_cable_panel_->setCursor(Qt::PointingHandCursor);
    // A label has no signal for a click, so the dialog watches this panel's events through its
    // event filter. The hand cursor is what tells the user that it can be clicked.
    selected_cable_panel_->installEventFilter(this);
    layout->addWidget(selected_terminal_panel_, 1, 0);
    layout->addWidget(selected_cable_panel_, 1, 1);
    layout->addWidget(selected_number_panel_, 1, 2);

    cable_hint_ =
        make_label(this, QStringLiteral("lbl_info_cables"), QStringLiteral("Show cable drawing"));
    // A label does not paint its own background unless told to; without this the yellow set below
    // would not show.
    cable_hint_->setAutoFillBackground(true);
    QPalette yellow = cable_hint_->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    // The text colour is set along with the background, so the hint stays readable on a desktop
    // whose usual text is light.
    yellow.setColor(QPalette::WindowText, Qt::black);
    cable_hint_->setPalette(yellow);
    cable_hint_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The hint comes and goes, and its row keeps its height meanwhile, so nothing below it jumps.
    keep_place_when_hidden(cable_hint_);
    cable_hint_->hide();
    layout->addWidget(cable_hint_, 2, 0, 1, 3, Qt::AlignRight);
    return layout;
}

// The notes of the row under the cursor, and the picture that opens its
// technical note.
QWidget* TerminalDialog::build_notes_panel() {
    notes_frame_ = make_frame(this, "frm_notes_special", QStringLiteral("Special Notes"));
    auto* layout = new QGridLayout(notes_frame_);
    layout->addWidget(make_label(notes_frame_, QString(), QStringLiteral("Notes:")), 0, 0,
                      Qt::AlignTop);
    notes_label_ = make_label(notes_frame_, QStringLiteral("lbl_notes"));
    // Long notes wrap within the label, and the least width keeps the lines from becoming too
    // short to read.
    notes_label_->setWordWrap(true);
    notes_label_->setMinimumWidth(240);
    // Room for the longest notes an entry takes; longer ones from a user's
    // file are cut when shown.
    notes_label_->setFixedHeight(4 * notes_label_->fontMetrics().lineSpacing());
    notes_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(notes_label_, 0, 1);
    // This label is hidden and put in no layout, so it takes no room in the panel.
    qrb_label_ = make_label(notes_frame_, QStringLiteral("lbl_qrb"));
    qrb_label_->hide();
    details_picture_ = make_label(notes_frame_, QStringLiteral("imgGraphicsNotes"));
    details_picture_->setToolTip(QStringLiteral("Show Details"));
    details_picture_->setPixmap(QPixmap(shipped_file(folders_.data, kShowDetailsPicture)));
    // The size does not depend on the picture: if its file cannot be loaded the pixmap is null,
    // and the label still takes 32 by 32 pixels.
    details_picture_->setFixedSize(32, 32);
    details_picture_->setCursor(Qt::PointingHandCursor);
    // As with the cable panel, clicks on this label reach the dialog through its event filter.
    details_picture_->installEventFilter(this);
    keep_place_when_hidden(details_picture_);
    details_picture_->hide();
    layout->addWidget(details_picture_, 0, 2, Qt::AlignTop);
    return notes_frame_;
}

// Connections that are not catalogue terminals, with the EML bit and the
// wand's speed they may enable.
QWidget* TerminalDialog::build_special_connections() {
    special_frame_ = make_frame(this, "f3d_specialwedge", QStringLiteral("Special connections"));
    auto* layout = new QHBoxLayout(special_frame_);
    auto* options = new QVBoxLayout;
    // The options follow the order of kSpecialConnections, so the id passed to special_clicked is
    // a position in that table.
    QStringList captions;
    for (const SpecialConnection& connection : kSpecialConnections)
        captions << QLatin1String(connection.caption);
    special_options_ = new OptionGroup(special_frame_, options, "op3d_specialwedge", captions);
    // idClicked comes from a click, not from code that checks an option, so showing a stored
    // choice does not run special_clicked.
    connect(special_options_, &QButtonGroup::idClicked, this, &TerminalDialog::special_clicked);
    layout->addLayout(options);

    auto* settings = new QVBoxLayout;
    auto* eml = new QHBoxLayout;
    // The brackets are kept in members, unlike plain captions, so that later code can reach them
    // along with the check box.
    eml_brackets_[0] = make_label(special_frame_, QString(), QStringLiteral("["));
    eml_check_ = make_check_box(special_frame_, "chkEML", QStringLiteral("EML"));
    eml_brackets_[1] = make_label(special_frame_, QString(), QStringLiteral("]"));
    eml->addWidget(eml_brackets_[0]);
    eml->addWidget(eml_check_);
    eml->addWidget(eml_brackets_[1]);
    eml->addStretch();
    settings->addLayout(eml);
    // Unlike idClicked, toggled is also sent when code changes the box. Setting the box to show a
    // state therefore writes the bit into state_.cfg_image too, which must already be the image
    // meant.
    connect(eml_check_, &QCheckBox::toggled, this,
            [this](bool on) { set_eml(state_.cfg_image, on); });

    speed_frame_ = make_frame(special_frame_, "f3d_speed", QStringLiteral("Speed"));
    speed_options_ = new OptionGroup(speed_frame_, new QHBoxLayout(speed_frame_), "op3d_lowspeed",
                                     {QStringLiteral("High"), QStringLiteral("Low")});
    // Id 1 is "Low", the second caption above. The click goes straight into the configuration
    // image and does not wait for OK.
    connect(speed_options_, &QButtonGroup::idClicked, this,
            [this](int option) { set_wand_low_speed(state_.cfg_image, option == 1); });
    settings->addWidget(speed_frame_);
    settings->addStretch();
    layout->addLayout(settings);
    return special_frame_;
}

QLayout* TerminalDialog::build_command_buttons() {
    auto* layout = new QHBoxLayout;
    // Makes a button, adds it at the right end of the row and notes it in command_buttons_, so the
    // order of the calls is the order on screen. The letter after "&" is the button's Alt key.
    const auto add = [&](const char* name, const char* caption) {
        QPushButton* button = make_button(this, name, QLatin1String(caption));
        command_buttons_ << button;
        layout->addWidget(button);
        return button;
    };
    QPushButton* search = add("cmd_search", "&Search");
    QPushButton* add_terminal = add("cmd_add", "&Add ...");
    QPushButton* delete_terminal = add("cmd_delete", "&Delete ...");
    QPushButton* print = add("cmd_printlist", "&Print list");
    list_converter_button_ = add("cmd_lst_converter", "List converter");
    // Parts the work on the list, at the left, from the buttons at the right.
    layout->addStretch();
    cable_manager_button_ = add("cmd_cable_manager", "Cable Manager");
    QPushButton* cancel = add("cmd_cancel", "&Cancel");
    QPushButton* ok = add("CMD_OK_WEDGE", "&OK");
    ok_button_ = ok;

    // A search changes nothing in the catalogue, so it does not ask for the edit lock.
    connect(search, &QPushButton::clicked, this, [this] { start_entry(Entry::Search); });
    // The lock is asked for before the panel opens, not when the entry is written: without it the
    // user is not left to fill in fields in vain.
    connect(add_terminal, &QPushButton::clicked, this, [this] {
        if (windows_.edit_lock()) start_entry(Entry::Add);
    });
    // Deleting rewrites the catalogue file as adding does, so it passes the same lock.
    connect(delete_terminal, &QPushButton::clicked, this, [this] {
        if (windows_.edit_lock()) start_entry(Entry::Delete);
    });
    connect(print, &QPushButton::clicked, this, &TerminalDialog::print_list);
    connect(list_converter_button_, &QPushButton::clicked, this, &TerminalDialog::convert_list);
    connect(cable_manager_button_, &QPushButton::clicked, this,
            [this] { windows_.cable_manager(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &TerminalDialog::accept);
    return layout;
}

// The names list chooses as it moves; the other two only follow.
void TerminalDialog::connect_lists() {
    // The signal also comes when code moves the current row, which syncing_ filters out, and with
    // row -1 when the list is left without a current row, as when it is cleared.
    connect(name_list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_ && row >= 0) select_row(row);
    });
    // A click on the row that is already current sends no currentRowChanged, so this is what
    // chooses it again. A click on another row sends both signals, and select_row then runs twice
    // with the same row.
    connect(name_list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { select_row(name_list_->row(item)); });
    // For example, row 7 clicked in the cable column moves the other columns and the bar to 7 and
    // shows that row's notes, but select_row is not called, so the chosen terminal stays.
    for (QListWidget* follower : {cable_list_, number_list_}) {
        connect(follower, &QListWidget::currentRowChanged, this, [this](int row) {
            if (syncing_ || row < 0) return;
            // Moving the lists and the bar sends their own signals back here. The flag silences
            // all of those handlers, and must be cleared again on every way out, or the lists
            // would stop answering.
            syncing_ = true;
            for (QListWidget* list : lists()) list->setCurrentRow(row);
            list_scroll_bar_->setValue(row);
            syncing_ = false;
            show_notes(row);
        });
    }
    // A double click in any column reports its row; the second argument tells choose_row whether
    // it was made on the name.
    for (QListWidget* list : lists())
        connect(list, &QListWidget::doubleClicked, this, [this, list](const QModelIndex& index) {
            choose_row(index.row(), list == name_list_);
        });
    // The bar's value is the row itself, so moving the bar chooses a terminal. The guard keeps a
    // move made by a follower list from doing so.
    connect(list_scroll_bar_, &QScrollBar::valueChanged, this, [this](int row) {
        if (!syncing_) select_row(row);
    });
}

}  // namespace quayline
