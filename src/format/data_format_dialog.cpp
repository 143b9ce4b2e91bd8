#include "format/data_format_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "core/memory_map.h"
#include "core/snapshot.h"
#include "format/char_names.h"
#include "format/mask_area.h"
#include "format/masks_dialog.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

using namespace cells;

constexpr int kLastDelayStep = 99;
constexpr int kDelayStepMs = 5;
constexpr int kMinimumLengthShift = 2;
constexpr int kModifierBits = 0x03;
const char* const kScancodeCaption = "Scancode subs.";
const char* const kCharacterCaption = "Character subs.";

QComboBox* make_list(QWidget* parent, const QString& name, const QStringList& entries) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(entries);
    c->setMaxVisibleItems(16);
    return c;
}

// Where the set's modifier sits in cell 0x22: bits 2..3, 4..5, 6..7.
int modifier_shift(int set_number) { return 2 * set_number; }

}  // namespace

DataFormatDialog::DataFormatDialog(AppState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt) {
    BusyCursor busy;
    prepare_dialog(this, "frm_format", QStringLiteral("DATA FORMAT"));
    format_snapshot_.take_snapshot(state_);

    preambles_.first_cell = kPreambleFirst;
    preambles_.add_title = QStringLiteral("Preambles selection");
    preambles_.add_text = QStringLiteral("You must select a preamble before adding it");
    preambles_.delete_title = QStringLiteral("Preamble Deletion");
    preambles_.delete_text =
        QStringLiteral("You must select a preamble between the selected before deleting it !.");
    postambles_.first_cell = kPostambleFirst;
    postambles_.add_title = QStringLiteral("postambles selection");
    postambles_.add_text = QStringLiteral("You must select a postamble before adding it");
    postambles_.delete_title = QStringLiteral("Postamble Deletion");
    postambles_.delete_text =
        QStringLiteral("You must select a postamble between the selected before deleting it !.");

    auto* grid = new QGridLayout(this);
    grid->addWidget(build_amble_panel(preambles_, "p3d_preambulos", QStringLiteral("Preambles"),
                                      "lst_preambles", "cmb_preambles", "cmd_addpreambles",
                                      "cmd_delpreamble", "cmd_delpreambles"),
                    0, 0);
    grid->addWidget(build_amble_panel(postambles_, "p3d_postambles", QStringLiteral("Postambles"),
                                      "lst_postambles", "cmb_postambles", "cmd_addpostambles",
                                      "cmd_delpostamble", "cmd_delpostambles"),
                    0, 1);

    auto* substitution = new QGroupBox(QStringLiteral("Substitution"), this);
    substitution->setObjectName(QStringLiteral("p3d_sustitucion"));
    auto* sets = new QHBoxLayout(substitution);
    for (int n = 0; n < kSubstitutionCount; ++n) {
        sets_[n].number = n + 1;
        sets_[n].old_cell = kSubstitutionFirst + 2 * n;
        sets_[n].new_cell = kSubstitutionFirst + 2 * n + 1;
        sets->addWidget(build_substitution_set(sets_[n]));
    }
    grid->addWidget(substitution, 1, 0, 1, 2);

    grid->addWidget(build_delay_panel(), 2, 0);
    auto* options = new QGridLayout;
    options->addWidget(new QLabel(QStringLiteral("Minimum Length:"), this), 0, 0);
    cmb_min_len_ = make_list(this, QStringLiteral("cmb_min_len"), min_length_name_list());
    options->addWidget(cmb_min_len_, 0, 1);
    chk3d_MobilID_ = new QCheckBox(QStringLiteral("Add Mobil ID as preamble"), this);
    chk3d_MobilID_->setObjectName(QStringLiteral("chk3d_MobilID"));
    options->addWidget(chk3d_MobilID_, 1, 0, 1, 2);
    options->setColumnStretch(2, 1);
    grid->addLayout(options, 2, 1);

    auto* buttons = new QHBoxLayout;
    auto* mask = make_button(this, "cmd_mask", QStringLiteral("&Mask ..."));
    auto* ok = make_button(this, "cmd_okformat", QStringLiteral("&OK"));
    ok->setDefault(true);
    auto* cancel = make_button(this, "cmd_cancelformat", QStringLiteral("&Cancel"));
    buttons->addWidget(mask);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(mask, &QPushButton::clicked, this, &DataFormatDialog::mask_clicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DataFormatDialog::reject);
    connect(cmb_min_len_, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        write_bits(state_.cfg_image, kMinimumLength, kMinimumLengthMask,
                   index << kMinimumLengthShift);
    });
    connect(chk3d_MobilID_, &QCheckBox::clicked, this, [this](bool ticked) {
        write_bits(state_.cfg_image, kSymbologies2, kMobileId, ticked ? kMobileId : 0);
    });

    // Every control from its cell. A cell the control cannot show keeps its
    // value until the user chooses another.
    load_amble_panel(preambles_);
    load_amble_panel(postambles_);
    for (SubstitutionSet& s : sets_) load_substitution_set(s);
    const int delay = state_.cfg_image.value(kInterCharacterDelay);
    hs_interdelay_->setValue(std::min(delay, kLastDelayStep));
    p3d_interdelay_->setText(QString::number(delay * kDelayStepMs));
    cmb_min_len_->setCurrentIndex((state_.cfg_image.value(kMinimumLength) & kMinimumLengthMask) >>
                                  kMinimumLengthShift);
    chk3d_MobilID_->setChecked((state_.cfg_image.value(kSymbologies2) & kMobileId) != 0);
    loaded_ = true;
    center_on_screen(this);
}

QGroupBox* DataFormatDialog::build_amble_panel(AmblePanel& p, const char* panel,
                                               const QString& caption, const char* list,
                                               const char* select, const char* add,
                                               const char* remove_one, const char* remove_all) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QLatin1String(panel));
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(QStringLiteral("Select:"), box), 0, 0, 1, 2);
    p.select = make_list(box, QLatin1String(select), char_name_list());
    g->addWidget(p.select, 0, 2);
    p.list = new QListWidget(box);
    p.list->setObjectName(QLatin1String(list));
    p.list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p.list->setFixedHeight(kAmbleLength * (p.list->fontMetrics().height() + 2) +
                           2 * p.list->frameWidth() + 4);
    p.list->setMinimumWidth(110);
    g->addWidget(new QLabel(QStringLiteral("1st"), box), 1, 0, Qt::AlignTop);
    g->addWidget(new QLabel(QStringLiteral("8th"), box), 3, 0, Qt::AlignBottom);
    g->addWidget(p.list, 1, 1, 3, 2);
    p.add = make_button(box, add, QStringLiteral("&Add"));
    p.remove_one = make_button(box, remove_one, QStringLiteral("&Delete"));
    auto* none = make_button(box, remove_all, QStringLiteral("&None"));
    g->addWidget(p.add, 1, 3, Qt::AlignTop);
    g->addWidget(p.remove_one, 2, 3);
    g->addWidget(none, 3, 3, Qt::AlignBottom);
    connect(p.add, &QPushButton::clicked, this, [this, &p] { add_clicked(p); });
    connect(p.remove_one, &QPushButton::clicked, this, [this, &p] { delete_clicked(p); });
    connect(none, &QPushButton::clicked, this, [this, &p] { none_clicked(p); });
    return box;
}

QWidget* DataFormatDialog::build_substitution_set(SubstitutionSet& s) {
    const QString n = QString::number(s.number);
    auto* place = new QWidget(this);
    auto* g = new QGridLayout(place);
    g->setContentsMargins(0, 0, 0, 0);

    // The set's two frames share one place; only the mode's frame shows.
    const QString char_caption =
        s.number == 2 ? QStringLiteral("Char. set  2") : QStringLiteral("Char. set ") + n;
    s.char_frame = new QGroupBox(char_caption, place);
    s.char_frame->setObjectName(QStringLiteral("frm_sustituion") + n);
    auto* c = new QGridLayout(s.char_frame);
    s.charold = make_list(s.char_frame, QStringLiteral("cmb_charold") + n, old_char_name_list());
    s.charnew = make_list(s.char_frame, QStringLiteral("cmb_charnew") + n, new_char_name_list());
    c->addWidget(new QLabel(QStringLiteral("Old:"), s.char_frame), 0, 0);
    c->addWidget(s.charold, 0, 1);
    c->addWidget(new QLabel(QStringLiteral("New:"), s.char_frame), 1, 0);
    c->addWidget(s.charnew, 1, 1);
    c->setRowStretch(2, 1);

    s.scan_frame = new QGroupBox(QStringLiteral("Scancode set ") + n, place);
    s.scan_frame->setObjectName(QStringLiteral("frm_scan_sustituion") + n);
    auto* k = new QGridLayout(s.scan_frame);
    s.scan_charold =
        make_list(s.scan_frame, QStringLiteral("cmb_scan_charold") + n, old_char_name_list());
    s.scan_charnew =
        make_list(s.scan_frame, QStringLiteral("cmb_scan_charnew") + n, scancode_name_list());
    k->addWidget(new QLabel(QStringLiteral("Old char.:"), s.scan_frame), 0, 0);
    k->addWidget(s.scan_charold, 0, 1);
    k->addWidget(new QLabel(QStringLiteral("New Scancode:"), s.scan_frame), 1, 0);
    k->addWidget(s.scan_charnew, 1, 1);
    const char* names[] = {"opt_scan_none", "opt_scan_ctrl", "opt_scan_alt", "opt_scan_shift"};
    const QString captions[] = {QStringLiteral("None"), QStringLiteral("CTRL+Scanco."),
                                QStringLiteral("ALT+Scanco."), QStringLiteral("SHIFT+Scanco.")};
    auto* group = new QButtonGroup(s.scan_frame);
    for (int m = 0; m < 4; ++m) {
        auto* r = new QRadioButton(captions[m], s.scan_frame);
        r->setObjectName(QLatin1String(names[m]) + n);
        group->addButton(r, m);
        k->addWidget(r, 2 + m / 2, m % 2);
        s.modifiers[m] = r;
        connect(r, &QRadioButton::clicked, this, [this, &s, m] {
            const int shift = modifier_shift(s.number);
            write_bits(state_.cfg_image, kSubstitutionModifiers, kModifierBits << shift,
                       m << shift);
        });
    }
    g->addWidget(s.char_frame, 0, 0);
    g->addWidget(s.scan_frame, 0, 0);
    const QByteArray toggle_name = "cmd_scan_subs_" + n.toLatin1();
    s.toggle = make_button(place, toggle_name.constData(), QLatin1String(kScancodeCaption));
    g->addWidget(s.toggle, 1, 0);
    connect(s.toggle, &QPushButton::clicked, this, [this, &s] { toggle_clicked(s); });

    const auto when_loaded = [this](auto write) {
        return [this, write](int index) {
            if (loaded_ && index >= 0) write(index);
        };
    };
    ConfigImage& image = state_.cfg_image;
    connect(s.charold, &QComboBox::activated, this,
            when_loaded([&image, &s](int i) { image.set(s.old_cell, i); }));
    connect(s.scan_charold, &QComboBox::activated, this,
            when_loaded([&image, &s](int i) { image.set(s.old_cell, i | kScancodeFlag); }));
    connect(s.charnew, &QComboBox::activated, this,
            when_loaded([&image, &s](int i) { image.set(s.new_cell, char_code_of_index(i)); }));
    connect(s.scan_charnew, &QComboBox::activated, this,
            when_loaded([&image, &s](int i) { image.set(s.new_cell, i); }));
    return place;
}

QGroupBox* DataFormatDialog::build_delay_panel() {
    auto* box = new QGroupBox(QStringLiteral("Inter Character Delay"), this);
    box->setObjectName(QStringLiteral("p3d_interchardelay"));
    auto* h = new QHBoxLayout(box);
    hs_interdelay_ = new QScrollBar(Qt::Horizontal, box);
    hs_interdelay_->setObjectName(QStringLiteral("hs_interdelay"));
    hs_interdelay_->setRange(0, kLastDelayStep);
    hs_interdelay_->setMinimumWidth(160);
    p3d_interdelay_ = new QLabel(box);
    p3d_interdelay_->setObjectName(QStringLiteral("p3d_interdelay"));
    p3d_interdelay_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p3d_interdelay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p3d_interdelay_->setMinimumWidth(
        p3d_interdelay_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    auto* fallback = make_button(box, "cmd_defaultinterdelay", QStringLiteral("&Default"));
    h->addWidget(hs_interdelay_, 1);
    h->addWidget(p3d_interdelay_);
    h->addWidget(new QLabel(QStringLiteral("ms."), box));
    h->addWidget(fallback);
    connect(hs_interdelay_, &QScrollBar::valueChanged, this, [this](int position) {
        if (!loaded_) return;
        state_.cfg_image.set(kInterCharacterDelay, position);
        p3d_interdelay_->setText(QString::number(position * kDelayStepMs));
    });
    connect(fallback, &QPushButton::clicked, this, [this] {
        hs_interdelay_->setValue(0);
        p3d_interdelay_->setText(QStringLiteral("0"));
        state_.cfg_image.set(kInterCharacterDelay, 0);
    });
    return box;
}

void DataFormatDialog::load_amble_panel(AmblePanel& p) {
    p.count = 0;
    p.select->setCurrentIndex(-1);
    for (int k = 0; k < kAmbleLength; ++k) {
        const int code = state_.cfg_image.value(p.first_cell + k);
        if (code == 0) break;
        p.select->setCurrentIndex(char_index_of_code(code).value_or(-1));
        p.list->addItem(char_name(code));
        ++p.count;
    }
    const bool room = p.count < kAmbleLength;
    p.add->setEnabled(room);
    p.select->setEnabled(room);
}

void DataFormatDialog::show_substitution_mode(SubstitutionSet& s, bool scancode) {
    s.char_frame->setVisible(!scancode);
    s.scan_frame->setVisible(scancode);
    s.toggle->setText(QLatin1String(scancode ? kCharacterCaption : kScancodeCaption));
}

void DataFormatDialog::load_substitution_set(SubstitutionSet& s) {
    const int old_cell = state_.cfg_image.value(s.old_cell);
    const int new_cell = state_.cfg_image.value(s.new_cell);
    show_substitution_mode(s, (old_cell & kScancodeFlag) != 0);
    const int old_char = old_cell & kSevenBits;
    const int old_index = old_char < old_char_name_list().size() ? old_char : -1;
    s.charold->setCurrentIndex(old_index);
    s.scan_charold->setCurrentIndex(old_index);
    s.charnew->setCurrentIndex(char_index_of_code(new_cell).value_or(-1));
    s.scan_charnew->setCurrentIndex(new_cell);
    const int shift = modifier_shift(s.number);
    s.modifiers[(state_.cfg_image.value(kSubstitutionModifiers) >> shift) & kModifierBits]
        ->setChecked(true);
}

void DataFormatDialog::add_clicked(AmblePanel& p) {
    const int index = p.select->currentIndex();
    if (index < 0) {
        prompt_.beep();
        prompt_.tell(p.add_title, p.add_text, PromptIcon::Information);
        return;
    }
    const int code = char_code_of_index(index);
    if (code == 0) {
        // A 0 ends the list in the base: the entry and all after it would be lost.
        prompt_.beep();
        prompt_.tell(p.add_title,
                     QStringLiteral("NUL ends the list in the base and cannot be added: choose "
                                    "another character."),
                     PromptIcon::Information);
        return;
    }
    if (p.count < kAmbleLength) {
        state_.cfg_image.set(p.first_cell + p.count, code);
        p.list->addItem(char_name_list().at(index));
        ++p.count;
    }
    if (p.count == kAmbleLength) {
        p.add->setEnabled(false);
        p.select->setEnabled(false);
    }
    p.remove_one->setEnabled(p.count != 0);
}

void DataFormatDialog::delete_clicked(AmblePanel& p) {
    int chosen = -1;
    for (int row = 0; row < p.list->count() && chosen < 0; ++row)
        if (p.list->item(row)->isSelected()) chosen = row;
    if (chosen < 0) {
        prompt_.beep();
        prompt_.tell(p.delete_title, p.delete_text, PromptIcon::Information);
        return;
    }
    // The later entries move one cell down; the cell that was last is cleared.
    ConfigImage& image = state_.cfg_image;
    const int last = std::min(p.count, kAmbleLength) - 1;
    for (int j = chosen; j < last; ++j)
        image.set(p.first_cell + j, image.value(p.first_cell + j + 1));
    image.set(p.first_cell + last, 0);
    --p.count;
    delete p.list->takeItem(chosen);
    p.list->clearSelection();
    p.add->setEnabled(true);
    p.select->setEnabled(true);
    if (p.count == 0) p.remove_one->setEnabled(false);
}

void DataFormatDialog::none_clicked(AmblePanel& p) {
    for (int k = 0; k < kAmbleLength; ++k) state_.cfg_image.set(p.first_cell + k, 0);
    p.list->clear();
    p.add->setEnabled(true);
    p.select->setEnabled(true);
    p.remove_one->setEnabled(false);
    p.count = 0;
}

void DataFormatDialog::toggle_clicked(SubstitutionSet& s) {
    const bool to_scancode = s.toggle->text() == QLatin1String(kScancodeCaption);
    show_substitution_mode(s, to_scancode);
    write_bits(state_.cfg_image, s.old_cell, kScancodeFlag, to_scancode ? kScancodeFlag : 0);
}

void DataFormatDialog::mask_clicked() {
    switch (check_mask_area(state_.cfg_image, state_.cfg_size)) {
        case MaskAreaCheck::WrongTerminatorCount:
            prompt_.beep();
            if (!prompt_.ask_yes_no(QStringLiteral("Opening Mask"),
                                    QStringLiteral("Unrecognized format !\rDo you want to fix the "
                                                   "mask to default settings ?"),
                                    PromptIcon::Question))
                return;
            reset_mask_area(state_);
            break;
        case MaskAreaCheck::NoAreaEnd:
            return;
        case MaskAreaCheck::Valid:
            break;
    }
    MasksDialog masks(state_, prompt_, this);
    masks.exec();
}

void DataFormatDialog::reject() {
    format_snapshot_.restore_snapshot(state_);
    QDialog::reject();
}

}  // namespace quayline
