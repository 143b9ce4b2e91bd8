#include "catalogue/terminal_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "catalogue/cable_manager_dialog.h"
#include "catalogue/cable_sheet_dialog.h"
#include "catalogue/catalogue_password.h"
#include "catalogue/catalogue_password_dialog.h"
#include "catalogue/terminal_choice.h"
#include "catalogue/terminal_edit.h"
#include "catalogue/terminal_list_printer.h"
#include "catalogue/terminal_word_list.h"
#include "core/memory_map.h"
#include "core/snapshot.h"
#include "dialogs/technical_note_window.h"
#include "platform/folder_memory.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/digit_entry.h"

namespace quayline {

namespace {

constexpr int kVisibleRows = 16;

QLabel* panel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(22);
    return l;
}

QListWidget* column_list(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setMinimumHeight(kVisibleRows * l->fontMetrics().height());
    return l;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

}  // namespace

TerminalDialog::TerminalDialog(AppState& state, Prompt& prompt, const CatalogueFolders& folders,
                               QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt), folders_(folders) {
    BusyCursor busy;
    prepare_dialog(this, "frm_terminal", QStringLiteral("Terminal Type"));
    windows_.cable_sheet = [this](const QString& terminal, const QString& cable) {
        CableSheetDialog sheet(prompt_, folders_.catalogue, terminal, cable, this);
        sheet.exec();
    };
    windows_.technical_note = [this](int note) {
        TechnicalNoteWindow window(note, shipped_file(folders_.data, technical_note_picture(note)),
                                   this);
        window.exec();
    };
    windows_.cable_manager = [this] {
        CableManagerDialog manager(prompt_, folders_.catalogue, this);
        manager.exec();
    };
    windows_.edit_lock = [this] {
        CataloguePasswordDialog lock(catalogue_password(program_settings_path()), prompt_, this);
        lock.exec();
        return lock.answer();
    };
    windows_.printer_setup = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        return dialog.exec() == QDialog::Accepted;
    };
    build();
    center_on_screen(this);

    read_list();
    const TerminalChoiceView shown = read_terminal_choice(state_.cfg_image);
    op3d_lowspeed_[shown.low_speed ? 1 : 0]->setChecked(true);
    set_speed_enabled(false);
    if (shown.special) {
        op3d_specialwedge_[*shown.special]->setChecked(true);
        special_clicked(*shown.special);
    }
    chkEML_->setChecked(shown.eml);
    cmd_lst_converter_->setVisible(state_.supervisor_mode);
    cmd_cable_manager_->setVisible(state_.supervisor_mode);
}

void TerminalDialog::build() {
    auto* grid = new QGridLayout(this);
    lbl_last_updated_ = new QLabel(this);
    lbl_last_updated_->setObjectName(QStringLiteral("lbl_last_updated"));
    QPalette red = lbl_last_updated_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbl_last_updated_->setPalette(red);
    grid->addWidget(lbl_last_updated_, 0, 0, 1, 2, Qt::AlignRight);

    // The three columns of the catalogue and the scroll bar that moves them.
    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(0);
    lst_terminal_name_ = column_list(this, "lst_terminal_name");
    lst_terminal_cable_ = column_list(this, "lst_terminal_cable");
    lst_terminal_cfg_ = column_list(this, "lst_terminal_cfg");
    lst_terminal_name_->setMinimumWidth(250);
    lst_terminal_cable_->setFixedWidth(60);
    lst_terminal_cfg_->setFixedWidth(60);
    const char* captions[] = {"TERMINAL NAME", "CABLE", "N. CFG"};
    QListWidget* columns[] = {lst_terminal_name_, lst_terminal_cable_, lst_terminal_cfg_};
    for (int c = 0; c < 3; ++c) {
        auto* h = new QLabel(QLatin1String(captions[c]), this);
        h->setAlignment(Qt::AlignCenter);
        h->setFrameStyle(QFrame::Panel | QFrame::Raised);
        headers_ << h;
        lists->addWidget(h, 0, c);
        lists->addWidget(columns[c], 1, c);
        columns[c]->installEventFilter(this);
    }
    vs_terminal_lista_ = new QScrollBar(Qt::Vertical, this);
    vs_terminal_lista_->setObjectName(QStringLiteral("vs_terminal_lista"));
    vs_terminal_lista_->setRange(0, 0);
    lists->addWidget(vs_terminal_lista_, 1, 3);
    grid->addLayout(lists, 1, 0);

    // The entry panel takes the lists' place while it is in use.
    p3d_pide_terminal_ = new QGroupBox(this);
    p3d_pide_terminal_->setObjectName(QStringLiteral("p3d_pide_terminal"));
    auto* entry = new QGridLayout(p3d_pide_terminal_);
    txt_pide_name_ = new QLineEdit(p3d_pide_terminal_);
    txt_pide_name_->setObjectName(QStringLiteral("txt_pide_name"));
    entry->addWidget(new QLabel(QStringLiteral("Terminal name:"), p3d_pide_terminal_), 0, 0);
    entry->addWidget(txt_pide_name_, 0, 1);
    add_fields_ = new QWidget(p3d_pide_terminal_);
    auto* add = new QGridLayout(add_fields_);
    add->setContentsMargins(0, 0, 0, 0);
    txt_pide_cfg_ = new QLineEdit(add_fields_);
    txt_pide_cfg_->setObjectName(QStringLiteral("txt_pide_cfg"));
    accept_digits_only(txt_pide_cfg_, 3, prompt_);
    txt_pide_cable_ = new QLineEdit(add_fields_);
    txt_pide_cable_->setObjectName(QStringLiteral("txt_pide_cable"));
    accept_digits_only(txt_pide_cable_, 2, prompt_);
    auto* cable_type = new QGroupBox(QStringLiteral("Cable Type"), add_fields_);
    auto* cable_row = new QHBoxLayout(cable_type);
    opt_cable_v_ = option(cable_type, QStringLiteral("opt_cable_type_0"), QStringLiteral("V-"));
    opt_cable_k_ = option(cable_type, QStringLiteral("opt_cable_type_1"), QStringLiteral("K-"));
    cable_row->addWidget(opt_cable_v_);
    cable_row->addWidget(opt_cable_k_);
    txt_pide_notes_ = new QLineEdit(add_fields_);
    txt_pide_notes_->setObjectName(QStringLiteral("txt_pide_notes"));
    auto* qrb = new QGroupBox(QStringLiteral("QRB"), add_fields_);
    auto* qrb_row = new QHBoxLayout(qrb);
    opt_qrb100_ = option(qrb, QStringLiteral("opt_qrb_0"), QStringLiteral("QRB100"));
    opt_qrb2_ = option(qrb, QStringLiteral("opt_qrb_1"), QStringLiteral("QRB2"));
    qrb_row->addWidget(opt_qrb100_);
    qrb_row->addWidget(opt_qrb2_);
    add->addWidget(new QLabel(QStringLiteral("Configuration number:"), add_fields_), 0, 0);
    add->addWidget(txt_pide_cfg_, 0, 1);
    add->addWidget(new QLabel(QStringLiteral("Cable:"), add_fields_), 1, 0);
    add->addWidget(txt_pide_cable_, 1, 1);
    add->addWidget(cable_type, 2, 1);
    add->addWidget(new QLabel(QStringLiteral("Especial Notes:"), add_fields_), 3, 0);
    add->addWidget(txt_pide_notes_, 3, 1);
    add->addWidget(qrb, 4, 1);
    entry->addWidget(add_fields_, 1, 0, 1, 2);
    auto* entry_buttons = new QHBoxLayout;
    auto* pide_ok = make_button(p3d_pide_terminal_, "cmd_pide_ok", QStringLiteral("&Ok"));
    auto* pide_cancel =
        make_button(p3d_pide_terminal_, "cmd_pide_cancel", QStringLiteral("&Cancel"));
    entry_buttons->addStretch();
    entry_buttons->addWidget(pide_ok);
    entry_buttons->addWidget(pide_cancel);
    entry->addLayout(entry_buttons, 2, 0, 1, 2);
    entry->setRowStretch(3, 1);
    connect(pide_ok, &QPushButton::clicked, this, &TerminalDialog::entry_ok);
    connect(pide_cancel, &QPushButton::clicked, this, &TerminalDialog::end_entry);
    for (QLineEdit* field : {txt_pide_name_, txt_pide_cfg_, txt_pide_cable_, txt_pide_notes_})
        connect(field, &QLineEdit::returnPressed, this, &TerminalDialog::entry_ok);
    p3d_pide_terminal_->hide();
    grid->addWidget(p3d_pide_terminal_, 1, 0);

    // The choice and its notes.
    auto* right = new QVBoxLayout;
    auto* selected = new QGridLayout;
    selected->addWidget(new QLabel(QStringLiteral("Selected:"), this), 0, 0, 1, 3);
    p3d_terminal_ = panel(this, "p3d_terminal");
    p3d_cable_ = panel(this, "p3d_cable");
    p3d_number_ = panel(this, "p3d_number");
    p3d_terminal_->setMinimumWidth(220);
    p3d_cable_->setFixedWidth(60);
    p3d_number_->setFixedWidth(50);
    p3d_cable_->setCursor(Qt::PointingHandCursor);
    p3d_cable_->installEventFilter(this);
    selected->addWidget(p3d_terminal_, 1, 0);
    selected->addWidget(p3d_cable_, 1, 1);
    selected->addWidget(p3d_number_, 1, 2);
    lbl_info_cables_ = new QLabel(QStringLiteral("Show cable drawing"), this);
    lbl_info_cables_->setObjectName(QStringLiteral("lbl_info_cables"));
    lbl_info_cables_->setAutoFillBackground(true);
    QPalette yellow = lbl_info_cables_->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    lbl_info_cables_->setPalette(yellow);
    lbl_info_cables_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Keeps its place when hidden, so the window does not jump under the pointer.
    QSizePolicy keep = lbl_info_cables_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lbl_info_cables_->setSizePolicy(keep);
    lbl_info_cables_->hide();
    selected->addWidget(lbl_info_cables_, 2, 0, 1, 3, Qt::AlignRight);
    right->addLayout(selected);

    frm_notes_special_ = new QGroupBox(QStringLiteral("Special Notes"), this);
    frm_notes_special_->setObjectName(QStringLiteral("frm_notes_special"));
    auto* notes = new QGridLayout(frm_notes_special_);
    notes->addWidget(new QLabel(QStringLiteral("Notes:"), frm_notes_special_), 0, 0, Qt::AlignTop);
    lbl_notes_ = new QLabel(frm_notes_special_);
    lbl_notes_->setObjectName(QStringLiteral("lbl_notes"));
    lbl_notes_->setWordWrap(true);
    lbl_notes_->setMinimumWidth(240);
    lbl_notes_->setMinimumHeight(2 * lbl_notes_->fontMetrics().height());
    lbl_notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notes->addWidget(lbl_notes_, 0, 1);
    lbl_qrb_ = new QLabel(frm_notes_special_);
    lbl_qrb_->setObjectName(QStringLiteral("lbl_qrb"));
    lbl_qrb_->hide();
    imgGraphicsNotes_ = new QLabel(frm_notes_special_);
    imgGraphicsNotes_->setObjectName(QStringLiteral("imgGraphicsNotes"));
    imgGraphicsNotes_->setToolTip(QStringLiteral("Show Details"));
    imgGraphicsNotes_->setPixmap(QPixmap(shipped_file(folders_.data, kShowDetailsPicture)));
    imgGraphicsNotes_->setFixedSize(32, 32);
    imgGraphicsNotes_->setCursor(Qt::PointingHandCursor);
    imgGraphicsNotes_->installEventFilter(this);
    QSizePolicy keep_picture = imgGraphicsNotes_->sizePolicy();
    keep_picture.setRetainSizeWhenHidden(true);
    imgGraphicsNotes_->setSizePolicy(keep_picture);
    imgGraphicsNotes_->hide();
    notes->addWidget(imgGraphicsNotes_, 0, 2, Qt::AlignTop);
    right->addWidget(frm_notes_special_);

    // Connections that are not catalogue terminals.
    f3d_specialwedge_ = new QGroupBox(QStringLiteral("Special connections"), this);
    f3d_specialwedge_->setObjectName(QStringLiteral("f3d_specialwedge"));
    auto* special = new QGridLayout(f3d_specialwedge_);
    special_group_ = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(kSpecialConnections.size()); ++i) {
        op3d_specialwedge_[i] =
            option(f3d_specialwedge_, QStringLiteral("op3d_specialwedge_%1").arg(i),
                   QLatin1String(kSpecialConnections[i].caption));
        special_group_->addButton(op3d_specialwedge_[i], i);
        special->addWidget(op3d_specialwedge_[i], i, 0);
        connect(op3d_specialwedge_[i], &QRadioButton::clicked, this,
                [this, i] { special_clicked(i); });
    }
    auto* eml = new QHBoxLayout;
    eml_brackets_[0] = new QLabel(QStringLiteral("["), f3d_specialwedge_);
    chkEML_ = new QCheckBox(QStringLiteral("EML"), f3d_specialwedge_);
    chkEML_->setObjectName(QStringLiteral("chkEML"));
    eml_brackets_[1] = new QLabel(QStringLiteral("]"), f3d_specialwedge_);
    eml->addWidget(eml_brackets_[0]);
    eml->addWidget(chkEML_);
    eml->addWidget(eml_brackets_[1]);
    eml->addStretch();
    special->addLayout(eml, 0, 1);
    connect(chkEML_, &QCheckBox::toggled, this, [this](bool on) { set_eml(state_.cfg_image, on); });
    f3d_speed_ = new QGroupBox(QStringLiteral("Speed"), f3d_specialwedge_);
    f3d_speed_->setObjectName(QStringLiteral("f3d_speed"));
    auto* speed = new QHBoxLayout(f3d_speed_);
    const QString speeds[2] = {QStringLiteral("High"), QStringLiteral("Low")};
    for (int i = 0; i < 2; ++i) {
        op3d_lowspeed_[i] =
            option(f3d_speed_, QStringLiteral("op3d_lowspeed_%1").arg(i), speeds[i]);
        speed->addWidget(op3d_lowspeed_[i]);
        connect(op3d_lowspeed_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) set_wand_low_speed(state_.cfg_image, i == 1);
        });
    }
    special->addWidget(f3d_speed_, 1, 1, 2, 1);
    right->addWidget(f3d_specialwedge_);
    right->addStretch();
    grid->addLayout(right, 1, 1);

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> command_names[] = {
        {"cmd_search", "&Search"},
        {"cmd_add", "&Add ..."},
        {"cmd_delete", "&Delete ..."},
        {"cmd_printlist", "&Print list"},
        {"cmd_lst_converter", "List converter"},
        {"cmd_cable_manager", "Cable Manager"},
        {"cmd_cancel", "&Cancel"},
        {"CMD_OK_WEDGE", "&OK"},
    };
    for (const auto& [name, caption] : command_names) {
        commands_ << make_button(this, name, QLatin1String(caption));
        buttons->addWidget(commands_.last());
        if (QLatin1String(name) == QLatin1String("cmd_lst_converter")) buttons->addStretch();
    }
    cmd_lst_converter_ = commands_[4];
    cmd_cable_manager_ = commands_[5];
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(commands_[0], &QPushButton::clicked, this, [this] { start_entry(Entry::Search); });
    connect(commands_[1], &QPushButton::clicked, this, [this] {
        if (windows_.edit_lock()) start_entry(Entry::Add);
    });
    connect(commands_[2], &QPushButton::clicked, this, [this] {
        if (windows_.edit_lock()) start_entry(Entry::Delete);
    });
    connect(commands_[3], &QPushButton::clicked, this, &TerminalDialog::print_list);
    connect(cmd_lst_converter_, &QPushButton::clicked, this, &TerminalDialog::convert_list);
    connect(cmd_cable_manager_, &QPushButton::clicked, this, [this] { windows_.cable_manager(); });
    connect(commands_[6], &QPushButton::clicked, this, &QDialog::reject);
    connect(commands_[7], &QPushButton::clicked, this, &TerminalDialog::accept);

    // The names list chooses as it moves; the other two only follow.
    connect(lst_terminal_name_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_ && row >= 0) select_row(row);
    });
    connect(lst_terminal_name_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { select_row(lst_terminal_name_->row(item)); });
    for (QListWidget* follower : {lst_terminal_cable_, lst_terminal_cfg_}) {
        connect(follower, &QListWidget::currentRowChanged, this, [this](int row) {
            if (syncing_ || row < 0) return;
            syncing_ = true;
            for (QListWidget* l : {lst_terminal_name_, lst_terminal_cable_, lst_terminal_cfg_})
                l->setCurrentRow(row);
            vs_terminal_lista_->setValue(row);
            syncing_ = false;
            show_notes(row);
        });
    }
    for (QListWidget* l : {lst_terminal_name_, lst_terminal_cable_, lst_terminal_cfg_})
        connect(l, &QListWidget::doubleClicked, this, [this, l](const QModelIndex& index) {
            choose_row(index.row(), l == lst_terminal_name_);
        });
    connect(vs_terminal_lista_, &QScrollBar::valueChanged, this, [this](int row) {
        if (!syncing_) select_row(row);
    });
}

QString TerminalDialog::catalogue_path() const {
    return QDir(folders_.catalogue).filePath(kCatalogueFileName);
}

void TerminalDialog::read_list() {
    records_.clear();
    syncing_ = true;
    for (QListWidget* l : {lst_terminal_name_, lst_terminal_cable_, lst_terminal_cfg_}) l->clear();
    syncing_ = false;
    for (QLabel* p : {p3d_terminal_, p3d_cable_, p3d_number_}) p->clear();
    const auto catalogue = read_catalogue(catalogue_path());
    if (!catalogue) {
        // Why the shipped catalogue is not there either, when its copy failed.
        QString text = QStringLiteral("Terminal.txt not found !!");
        if (!folders_.installed)
            text += QStringLiteral("\rThe shipped catalogue could not be copied: ") +
                    folders_.installed.reason();
        prompt_.beep();
        prompt_.tell(QStringLiteral("Open 'terminal' file"), text, PromptIcon::Error);
        for (QListWidget* l : {lst_terminal_name_, lst_terminal_cable_, lst_terminal_cfg_})
            l->hide();
        return;
    }
    if (!catalogue->last_updated.isEmpty())
        lbl_last_updated_->setText(QStringLiteral(" Last updated: ") + catalogue->last_updated);
    records_ = catalogue->records;
    int remembered = -1;
    syncing_ = true;
    for (int i = 0; i < records_.size(); ++i) {
        const TerminalRecord& r = records_[i];
        lst_terminal_name_->addItem(r.name);
        lst_terminal_cable_->addItem(r.cable);
        lst_terminal_cfg_->addItem(r.number);
        if (r.name == state_.terminal_name) remembered = i;
    }
    vs_terminal_lista_->setRange(0, std::max<int>(0, static_cast<int>(records_.size()) - 1));
    syncing_ = false;
    if (remembered >= 0) show_selected(records_[remembered]);
    if (!records_.isEmpty()) select_row(std::max(0, remembered));
}

// A row of the names list selected, by the user or the program: the other
// lists and the scroll bar follow, the row is chosen and its notes shown.
void TerminalDialog::select_row(int row) {
    if (row < 0 || row >= records_.size()) return;
    syncing_ = true;
    for (QListWidget* l : {lst_terminal_name_, lst_terminal_cable_, lst_terminal_cfg_})
        l->setCurrentRow(row);
    vs_terminal_lista_->setValue(row);
    syncing_ = false;
    choose_row(row, true);
    show_notes(row);
}

void TerminalDialog::choose_row(int row, bool from_names) {
    if (row < 0 || row >= records_.size()) return;
    show_selected(records_[row]);
    clear_special_options();
    set_speed_enabled(false);
    if (from_names) set_eml_enabled(false);
}

void TerminalDialog::show_selected(const TerminalRecord& r) {
    p3d_terminal_->setText(r.name);
    p3d_number_->setText(r.number);
    p3d_cable_->setText(r.cable);
}

void TerminalDialog::show_notes(int row) {
    if (row < 0 || row >= records_.size()) return;
    const TerminalNotes notes = split_notes(records_[row].rest);
    lbl_qrb_->setText(notes.tag);
    note_code_ = notes.note_code;
    imgGraphicsNotes_->setVisible(!notes.note_code.isEmpty());
    lbl_notes_->setText(notes.text);
}

void TerminalDialog::special_clicked(int option) {
    set_speed_enabled(false);
    set_eml_enabled(false);
    const SpecialConnection& c = choose_special_connection(state_.cfg_image, option);
    p3d_terminal_->setText(QLatin1String(c.terminal_panel));
    p3d_cable_->setText(QLatin1String(c.cable_panel));
    p3d_number_->clear();
    lbl_qrb_->clear();
    note_code_.clear();
    imgGraphicsNotes_->hide();
    lbl_notes_->setText(QLatin1String(c.notes));
    if (c.eml) set_eml_enabled(true);
    if (c.speed) set_speed_enabled(true);
}

void TerminalDialog::clear_special_options() {
    special_group_->setExclusive(false);
    for (QRadioButton* o : op3d_specialwedge_) o->setChecked(false);
    special_group_->setExclusive(true);
}

void TerminalDialog::set_speed_enabled(bool on) {
    f3d_speed_->setEnabled(on);
    for (QRadioButton* o : op3d_lowspeed_) o->setEnabled(on);
}

void TerminalDialog::set_eml_enabled(bool on) {
    chkEML_->setEnabled(on);
    for (QLabel* b : eml_brackets_) b->setEnabled(on);
}

bool TerminalDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == p3d_cable_) {
        if (event->type() == QEvent::Enter) lbl_info_cables_->show();
        if (event->type() == QEvent::Leave) lbl_info_cables_->hide();
        if (event->type() == QEvent::MouseButtonRelease) {
            lbl_info_cables_->hide();
            windows_.cable_sheet(p3d_terminal_->text(), p3d_cable_->text());
            return true;
        }
    } else if (watched == imgGraphicsNotes_ && event->type() == QEvent::MouseButtonRelease) {
        if (note_code_ == QLatin1String("01")) windows_.technical_note(1);
        if (note_code_ == QLatin1String("02")) windows_.technical_note(2);
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* list = qobject_cast<QListWidget*>(watched);
        if (list && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            choose_row(list->currentRow(), list == lst_terminal_name_);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TerminalDialog::accept() {
    if (entry_ != Entry::None) return;
    const int special = special_group_->checkedId();
    if (special >= 0) {
        apply_special_connection(state_, special);
    } else {
        const int row = lst_terminal_name_->currentRow();
        std::optional<TerminalRecord> chosen;
        if (row >= 0 && row < records_.size()) chosen = records_[row];
        if (Status s = apply_catalogue_terminal(state_, chosen); !s) {
            prompt_.beep();
            prompt_.tell(QStringLiteral("Terminal Type"), s.reason());
            return;
        }
    }
    QDialog::accept();
}

void TerminalDialog::reject() {
    if (entry_ != Entry::None) {
        end_entry();
        return;
    }
    QDialog::reject();
}

// --- Search, add and delete ----------------------------------------------------

void TerminalDialog::start_entry(Entry entry) {
    entry_ = entry;
    for (QWidget* w :
         {static_cast<QWidget*>(lst_terminal_name_), static_cast<QWidget*>(lst_terminal_cable_),
          static_cast<QWidget*>(lst_terminal_cfg_), static_cast<QWidget*>(vs_terminal_lista_),
          static_cast<QWidget*>(frm_notes_special_)})
        w->hide();
    for (QLabel* h : headers_) h->hide();
    f3d_specialwedge_->setEnabled(false);
    for (QPushButton* b : commands_) b->setEnabled(false);
    const char* captions[] = {"", "Search Terminal", "Add Terminal", "Delete Terminal"};
    p3d_pide_terminal_->setTitle(QLatin1String(captions[static_cast<int>(entry)]));
    txt_pide_name_->setText(entry == Entry::Delete ? p3d_terminal_->text() : QString());
    add_fields_->setVisible(entry == Entry::Add);
    if (entry == Entry::Add) {
        for (QLineEdit* f : {txt_pide_cfg_, txt_pide_cable_, txt_pide_notes_}) f->clear();
        opt_cable_v_->setChecked(true);
        opt_qrb100_->setChecked(true);
    }
    p3d_pide_terminal_->show();
    txt_pide_name_->setFocus();
}

void TerminalDialog::end_entry() {
    entry_ = Entry::None;
    p3d_pide_terminal_->hide();
    const bool listed = QFileInfo::exists(catalogue_path());
    for (QWidget* w :
         {static_cast<QWidget*>(lst_terminal_name_), static_cast<QWidget*>(lst_terminal_cable_),
          static_cast<QWidget*>(lst_terminal_cfg_)})
        w->setVisible(listed);
    vs_terminal_lista_->show();
    frm_notes_special_->show();
    for (QLabel* h : headers_) h->show();
    f3d_specialwedge_->setEnabled(true);
    for (QPushButton* b : commands_) b->setEnabled(true);
}

void TerminalDialog::entry_ok() {
    const QString name = txt_pide_name_->text().trimmed().toUpper();
    bool done = true;
    switch (entry_) {
        case Entry::Search:
            done = run_search(name);
            break;
        case Entry::Add:
            done = run_add();
            break;
        case Entry::Delete:
            done = run_delete(name);
            break;
        case Entry::None:
            return;
    }
    // A refused entry keeps the panel, and what was typed, for correction.
    if (done) end_entry();
}

bool TerminalDialog::run_search(const QString& text) {
    const QString title = QStringLiteral("Search 'terminal'");
    if (text.isEmpty()) {
        prompt_.tell(QStringLiteral("Search Terminal"),
                     QStringLiteral("You must enter a terminal !"), PromptIcon::None);
        return false;
    }
    const auto lines = read_catalogue_lines(catalogue_path());
    if (!lines) {
        prompt_.tell(title, kCatalogueMissing, PromptIcon::None);
        return true;
    }
    const QList<int> found = matching_entries(*lines, text);
    if (found.isEmpty()) {
        prompt_.beep();
        prompt_.tell(title, text + QStringLiteral(" not found !!"), PromptIcon::None);
        return true;
    }
    QStringList entries;
    for (const QString& l : *lines)
        if (is_entry_line(l)) entries << l;
    for (int k : found) {
        show_selected(split_entry(entries[k]));
        clear_special_options();
        select_row(k);
        if (!prompt_.ask_yes_no(QStringLiteral("Search 'Terminal'"),
                                QStringLiteral("Search another Terminal ?."), PromptIcon::None))
            return true;
    }
    prompt_.beep();
    prompt_.tell(title, QStringLiteral("No more matches !!"), PromptIcon::Warning);
    return true;
}

bool TerminalDialog::run_add() {
    const QString title = QStringLiteral("Add Terminal");
    const auto entry =
        compose_entry({txt_pide_name_->text(), txt_pide_cfg_->text(), txt_pide_cable_->text(),
                       opt_cable_v_->isChecked(), opt_qrb2_->isChecked(), txt_pide_notes_->text()});
    if (!entry) {
        prompt_.tell(title, entry.reason(), PromptIcon::None);
        return false;
    }
    if (!QFileInfo::exists(catalogue_path())) {
        prompt_.tell(title, kCatalogueMissing, PromptIcon::None);
        return true;
    }
    const auto addition = prepare_addition(folders_.catalogue, *entry);
    const Status s =
        addition ? finish_addition(*addition, QDate::currentDate(), confirm(addition->question))
                 : Status(addition.failure());
    if (!s) {
        prompt_.beep();
        prompt_.tell(title, QStringLiteral("The catalogue could not be written.\r") + s.reason());
        return true;
    }
    state_.terminal_name = split_entry(*entry).name;
    read_list();
    return true;
}

bool TerminalDialog::run_delete(const QString& name) {
    const QString title = QStringLiteral("Delete Terminal");
    if (name.isEmpty()) {
        prompt_.tell(title, QStringLiteral("You must enter a terminal !"), PromptIcon::None);
        return false;
    }
    const auto deletion = prepare_deletion(folders_.catalogue, name);
    const Result<bool> deleted =
        deletion ? finish_deletion(*deletion, QDate::currentDate(), confirm(deletion->question))
                 : Result<bool>(deletion.failure());
    if (!deleted) {
        const bool missing = !QFileInfo::exists(catalogue_path());
        if (!missing) prompt_.beep();
        prompt_.tell(
            title,
            missing ? kCatalogueMissing
                    : QStringLiteral("The catalogue could not be written.\r") + deleted.reason(),
            missing ? PromptIcon::None : PromptIcon::Error);
        return true;
    }
    if (*deleted) {
        prompt_.beep();
        prompt_.tell(title,
                     QStringLiteral("Terminal: ") + name + QStringLiteral("\ralready deleted !"),
                     PromptIcon::Warning);
        const QListWidgetItem* current = lst_terminal_name_->currentItem();
        if (current && current->text() == name) state_.terminal_name.clear();
    }
    read_list();
    return true;
}

bool TerminalDialog::confirm(const std::optional<Confirmation>& question) {
    if (!question) return false;
    if (question->beep) prompt_.beep();
    return prompt_.ask_yes_no(question->title, question->text, PromptIcon::None);
}

// --- Printing and the word-processor list ---------------------------------------

void TerminalDialog::print_list() {
    QPrinter printer(QPrinter::HighResolution);
    if (!windows_.printer_setup(printer)) return;
    const auto catalogue = read_catalogue(catalogue_path());
    if (!catalogue) {
        prompt_.beep();
        prompt_.tell(QStringLiteral("Printing Base Station CONNECTION list"),
                     QStringLiteral("'Terminal.txt' not found !!"), PromptIcon::Error);
        return;
    }
    BusyCursor busy;
    // A printer that fails or is cancelled ends the printing without a word.
    (void)print_connection_list(printer, *catalogue);
}

void TerminalDialog::convert_list() {
    const QString target = prompt_.save_file_name(QStringLiteral("Terminal file (*.txt)|*.txt"));
    if (target.isEmpty()) return;
    if (QFileInfo::exists(target)) {
        prompt_.beep();
        if (!prompt_.ask_yes_no(QStringLiteral("File conversion for word proccessing"),
                                QStringLiteral("The file ") + QDir::toNativeSeparators(target) +
                                    QStringLiteral("\r\n already exists. Do you want overwrite ?"),
                                PromptIcon::Error))
            return;
    }
    const QString title = QStringLiteral("Word conversion");
    if (Status s = write_word_list(catalogue_path(), target); !s) {
        prompt_.beep();
        prompt_.tell(title, QStringLiteral("The file ") + QDir::toNativeSeparators(target) +
                                QStringLiteral(" could not be written.\r") + s.reason());
        return;
    }
    prompt_.beep();
    prompt_.tell(title, QStringLiteral("Conversion completed !"), PromptIcon::Information);
}

void TerminalCatalogueWindow::open_terminal_catalogue(QWidget* parent) {
    TerminalDialog dialog(state_, prompt_, catalogue_folders(), parent);
    dialog.exec();
}

}  // namespace quayline
