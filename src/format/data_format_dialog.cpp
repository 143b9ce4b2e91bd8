/*
 * Builds the dialog's panels, fills them from one reading of the configuration image and writes
 * each choice of the user back to that image straight away. The constructor takes the snapshot,
 * builds the controls, loads them and only then sets loaded_, which keeps signals raised by
 * loading from writing. Where a value sits in its cell is left to the data_format_settings
 * functions; the handlers here keep lists, buttons and prompts in step with what those functions
 * did. As the edits are already in state_ when the dialog closes, OK has only to report them and
 * Cancel has to undo them.
 */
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

#include "format/char_names.h"
#include "format/mask_area.h"
#include "format/masks_dialog.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/focus_return.h"

namespace quayline {

namespace {

// Each caption names the mode a click switches to, not the one showing. mode_clicked reads the
// current mode back from the button's text, so the two captions must stay different.
const char* const kScancodeCaption = "Scancode subs.";
const char* const kCharacterCaption = "Character subs.";

}  // namespace

DataFormatDialog::DataFormatDialog(AppState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt) {
    BusyCursor busy;
    prepare_dialog(this, "frm_format", QStringLiteral("DATA FORMAT"));
    // Taken before any control exists that could write, so that reject can go back to the state of
    // the opening.
    format_snapshot_.take_snapshot(state_);

    // The two panels share all their code; what differs is the amble they write to and the words
    // of their prompts, set here before the handlers can need them.
    preambles_.amble = Amble::Preambles;
    preambles_.add_title = QStringLiteral("Preambles selection");
    preambles_.add_text = QStringLiteral("You must select a preamble before adding it");
    preambles_.delete_title = QStringLiteral("Preamble Deletion");
    preambles_.delete_text =
        QStringLiteral("You must select a preamble between the selected before deleting it !.");
    postambles_.amble = Amble::Postambles;
    postambles_.add_title = QStringLiteral("postambles selection");
    postambles_.add_text = QStringLiteral("You must select a postamble before adding it");
    postambles_.delete_title = QStringLiteral("Postamble Deletion");
    postambles_.delete_text =
        QStringLiteral("You must select a postamble between the selected before deleting it !.");

    // Two columns: the amble panels side by side, the substitutions across both, then the delay
    // beside the options, and the buttons across both.
    auto* grid = new QGridLayout(this);
    grid->addWidget(build_amble_panel(preambles_, "p3d_preambulos", QStringLiteral("Preambles"),
                                      "lst_preambles", "cmb_preambles", "cmd_addpreambles",
                                      "cmd_delpreamble", "cmd_delpreambles"),
                    0, 0);
    grid->addWidget(build_amble_panel(postambles_, "p3d_postambles", QStringLiteral("Postambles"),
                                      "lst_postambles", "cmb_postambles", "cmd_addpostambles",
                                      "cmd_delpostamble", "cmd_delpostambles"),
                    0, 1);

    QGroupBox* substitution = make_frame(this, "p3d_sustitucion", QStringLiteral("Substitution"));
    auto* sets = new QHBoxLayout(substitution);
    for (int set = 0; set < cells::kSubstitutionCount; ++set) {
        // The number must be set before the build, which derives captions and object names from it
        // and whose handlers pass it on to the cell functions.
        substitution_sets_[set].set = set;
        sets->addWidget(build_substitution_set(substitution_sets_[set]));
    }
    grid->addWidget(substitution, 1, 0, 1, 2);

    grid->addWidget(build_delay_panel(), 2, 0);
    auto* options = new QGridLayout;
    options->addWidget(make_label(this, {}, QStringLiteral("Minimum Length:")), 0, 0);
    minimum_length_list_ = make_list(this, QStringLiteral("cmb_min_len"), min_length_name_list());
    options->addWidget(minimum_length_list_, 0, 1);
    mobile_id_check_ =
        make_check_box(this, "chk3d_MobilID", QStringLiteral("Add Mobil ID as preamble"));
    options->addWidget(mobile_id_check_, 1, 0, 1, 2);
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
    connect(ok, &QPushButton::clicked, this, &DataFormatDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DataFormatDialog::reject);
    // activated comes from the user's choice and not from setCurrentIndex, so loading the list
    // below writes nothing. The index is the length itself, as entry 0 is "NO LENGTH".
    connect(minimum_length_list_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) set_minimum_length(state_.cfg_image, index);
    });
    // clicked is not emitted by setChecked, so this handler needs no check of loaded_.
    connect(mobile_id_check_, &QCheckBox::clicked, this,
            [this](bool ticked) { set_mobile_id(state_.cfg_image, ticked); });

    // Every control from its cell. A cell the control cannot show keeps its
    // value until the user chooses another.
    const DataFormatView view = read_data_format(state_.cfg_image);
    load_amble_panel(preambles_, view.preambles);
    load_amble_panel(postambles_, view.postambles);
    for (SubstitutionSet& set : substitution_sets_)
        load_substitution_set(set, view.substitutions[set.set]);
    // This does raise valueChanged when the position is not 0. With loaded_ still false the
    // handler ignores it; otherwise a delay beyond the bar's range would be overwritten by the
    // bar's last step just by opening the dialog.
    delay_scroll_bar_->setValue(view.delay_position);
    // The text comes from the cell's own steps, not from the bar's position, so a delay beyond the
    // bar's range is still shown as it is.
    delay_panel_->setText(delay_text(view.delay_steps));
    minimum_length_list_->setCurrentIndex(view.minimum_length);
    mobile_id_check_->setChecked(view.mobile_id);
    // From here on the controls write. Any further loading code belongs above this line.
    loaded_ = true;
    center_on_screen(this);
}

// Serves both ambles. The handlers keep a reference to the panel, which works because the caller
// passes a member of the dialog; a local AmblePanel would be gone by the first click.
QGroupBox* DataFormatDialog::build_amble_panel(AmblePanel& panel, const char* panel_name,
                                               const QString& caption, const char* entry_list_name,
                                               const char* choice_list_name, const char* add_name,
                                               const char* delete_name, const char* none_name) {
    QGroupBox* frame = make_frame(this, panel_name, caption);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(make_label(frame, {}, QStringLiteral("Select:")), 0, 0, 1, 2);
    // The box offers the full name list, so its index is what add_to_amble expects and can be used
    // again to name the new entry.
    panel.choice_list = make_list(frame, QLatin1String(choice_list_name), char_name_list());
    grid->addWidget(panel.choice_list, 0, 2);
    panel.entry_list = new QListWidget(frame);
    panel.entry_list->setObjectName(QLatin1String(entry_list_name));
    panel.entry_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the eight entries without a scroll bar.
    panel.entry_list->setFixedHeight(cells::kAmbleLength *
                                         (panel.entry_list->fontMetrics().height() + 2) +
                                     2 * panel.entry_list->frameWidth() + 4);
    panel.entry_list->setMinimumWidth(110);
    grid->addWidget(make_label(frame, {}, QStringLiteral("1st")), 1, 0, Qt::AlignTop);
    grid->addWidget(make_label(frame, {}, QStringLiteral("8th")), 3, 0, Qt::AlignBottom);
    grid->addWidget(panel.entry_list, 1, 1, 3, 2);
    panel.add_button = make_button(frame, add_name, QStringLiteral("&Add"));
    panel.delete_button = make_button(frame, delete_name, QStringLiteral("&Delete"));
    auto* none = make_button(frame, none_name, QStringLiteral("&None"));
    grid->addWidget(panel.add_button, 1, 3, Qt::AlignTop);
    grid->addWidget(panel.delete_button, 2, 3);
    grid->addWidget(none, 3, 3, Qt::AlignBottom);
    connect(panel.add_button, &QPushButton::clicked, this, [this, &panel] { add_clicked(panel); });
    connect(panel.delete_button, &QPushButton::clicked, this,
            [this, &panel] { delete_clicked(panel); });
    connect(none, &QPushButton::clicked, this, [this, &panel] { none_clicked(panel); });
    return frame;
}

// Builds both frames of one substitution, whichever mode its cells are in; load_substitution_set
// decides later which one shows. The handlers hold a reference to the set, an element of a fixed
// array in the dialog, so its address does not change.
QWidget* DataFormatDialog::build_substitution_set(SubstitutionSet& set) {
    const QString number = QString::number(set.set + 1);
    const QByteArray number_latin = number.toLatin1();
    auto* place = new QWidget(this);
    auto* grid = new QGridLayout(place);
    grid->setContentsMargins(0, 0, 0, 0);

    // The set's two frames share one place; only the mode's frame shows.
    const QString character_caption =
        set.set == 1 ? QStringLiteral("Char. set  2") : QStringLiteral("Char. set ") + number;
    set.character_frame =
        make_frame(place, ("frm_sustituion" + number_latin).constData(), character_caption);
    auto* character_grid = new QGridLayout(set.character_frame);
    set.old_char_list = make_list(set.character_frame, QStringLiteral("cmb_charold") + number,
                                  old_char_name_list());
    set.new_char_list = make_list(set.character_frame, QStringLiteral("cmb_charnew") + number,
                                  new_char_name_list());
    character_grid->addWidget(make_label(set.character_frame, {}, QStringLiteral("Old:")), 0, 0);
    character_grid->addWidget(set.old_char_list, 0, 1);
    character_grid->addWidget(make_label(set.character_frame, {}, QStringLiteral("New:")), 1, 0);
    character_grid->addWidget(set.new_char_list, 1, 1);
    character_grid->setRowStretch(2, 1);

    set.scancode_frame = make_frame(place, ("frm_scan_sustituion" + number_latin).constData(),
                                    QStringLiteral("Scancode set ") + number);
    auto* scancode_grid = new QGridLayout(set.scancode_frame);
    set.scancode_old_char_list = make_list(
        set.scancode_frame, QStringLiteral("cmb_scan_charold") + number, old_char_name_list());
    set.scancode_list = make_list(set.scancode_frame, QStringLiteral("cmb_scan_charnew") + number,
                                  scancode_name_list());
    scancode_grid->addWidget(make_label(set.scancode_frame, {}, QStringLiteral("Old char.:")), 0,
                             0);
    scancode_grid->addWidget(set.scancode_old_char_list, 0, 1);
    scancode_grid->addWidget(make_label(set.scancode_frame, {}, QStringLiteral("New Scancode:")), 1,
                             0);
    scancode_grid->addWidget(set.scancode_list, 1, 1);
    // The order of names and captions is the coding of the modifier: 0 none, 1 CTRL, 2 ALT, 3
    // SHIFT. The loop index becomes the button's id, its place in modifier_options and the value
    // written, so reordering these would change what gets stored.
    const char* modifier_names[] = {"opt_scan_none", "opt_scan_ctrl", "opt_scan_alt",
                                    "opt_scan_shift"};
    const QString modifier_captions[] = {QStringLiteral("None"), QStringLiteral("CTRL+Scanco."),
                                         QStringLiteral("ALT+Scanco."),
                                         QStringLiteral("SHIFT+Scanco.")};
    auto* modifier_group = new QButtonGroup(set.scancode_frame);
    for (int modifier = 0; modifier < 4; ++modifier) {
        auto* option = new QRadioButton(modifier_captions[modifier], set.scancode_frame);
        option->setObjectName(QLatin1String(modifier_names[modifier]) + number);
        modifier_group->addButton(option, modifier);
        // Two to a row below the two lists: modifier 0 at row 2, column 0, and modifier 3 at row
        // 3, column 1.
        scancode_grid->addWidget(option, 2 + modifier / 2, modifier % 2);
        set.modifier_options[modifier] = option;
        // The modifier is taken by value because the loop variable ends with each pass, while the
        // set is taken by reference.
        connect(option, &QRadioButton::clicked, this, [this, &set, modifier] {
            set_substitution_modifier(state_.cfg_image, set.set, modifier);
        });
    }
    choose_with_arrow_keys(modifier_group);
    // The place fits the larger frame whichever shows, so switching the mode
    // moves nothing.
    keep_place_when_hidden(set.character_frame);
    keep_place_when_hidden(set.scancode_frame);
    // Both frames go into the same grid cell on purpose, one on top of the other.
    grid->addWidget(set.character_frame, 0, 0);
    grid->addWidget(set.scancode_frame, 0, 0);
    set.mode_button = make_button(place, ("cmd_scan_subs_" + number_latin).constData(),
                                  QLatin1String(kScancodeCaption));
    grid->addWidget(set.mode_button, 1, 0);
    connect(set.mode_button, &QPushButton::clicked, this, [this, &set] { mode_clicked(set); });

    // The lists write only what the user picks, not what loading shows.
    const auto when_loaded = [this, &set](void (*write)(ConfigImage&, int, int)) {
        return [this, &set, write](int index) {
            if (loaded_ && index >= 0) write(state_.cfg_image, set.set, index);
        };
    };
    // Both old-character lists write the same cell, and so do the two lists for the new value.
    // Each pair has its own functions because the mode decides how the cell is coded.
    connect(set.old_char_list, &QComboBox::activated, this, when_loaded(set_substitution_old_char));
    connect(set.scancode_old_char_list, &QComboBox::activated, this,
            when_loaded(set_scancode_old_char));
    connect(set.new_char_list, &QComboBox::activated, this, when_loaded(set_substitution_new_char));
    connect(set.scancode_list, &QComboBox::activated, this, when_loaded(set_substitution_scancode));
    return place;
}

// The bar works in steps, the panel beside it shows milliseconds. All conversion goes through
// delay_text, and the cell receives the step number.
QGroupBox* DataFormatDialog::build_delay_panel() {
    QGroupBox* frame =
        make_frame(this, "p3d_interchardelay", QStringLiteral("Inter Character Delay"));
    auto* row = new QHBoxLayout(frame);
    delay_scroll_bar_ = new QScrollBar(Qt::Horizontal, frame);
    delay_scroll_bar_->setObjectName(QStringLiteral("hs_interdelay"));
    delay_scroll_bar_->setRange(0, kLastDelayStep);
    delay_scroll_bar_->setMinimumWidth(160);
    // A setting: a user without a mouse sets it with the arrow keys.
    step_with_arrow_keys(delay_scroll_bar_);
    delay_panel_ = make_value_panel(frame, QStringLiteral("p3d_interdelay"));
    delay_panel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for four digits and a small margin, measured in the panel's own font, so that the row
    // does not shift as the number grows.
    delay_panel_->setMinimumWidth(
        delay_panel_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    auto* default_button = make_button(frame, "cmd_defaultinterdelay", QStringLiteral("&Default"));
    row->addWidget(delay_scroll_bar_, 1);
    row->addWidget(delay_panel_);
    row->addWidget(make_label(frame, {}, QStringLiteral("ms.")));
    row->addWidget(default_button);
    // Handles every way of moving the bar, including the arrow keys. The check of loaded_ is
    // needed here because valueChanged also follows setValue from code.
    connect(delay_scroll_bar_, &QScrollBar::valueChanged, this, [this](int position) {
        if (!loaded_) return;
        set_inter_character_delay(state_.cfg_image, position);
        delay_panel_->setText(delay_text(position));
    });
    connect(default_button, &QPushButton::clicked, this, [this] {
        // When the bar already stands at 0, setValue emits nothing, so the text and the cell are
        // set outright instead of being left to the handler above.
        delay_scroll_bar_->setValue(0);
        delay_panel_->setText(delay_text(0));
        set_inter_character_delay(state_.cfg_image, 0);
    });
    return frame;
}

// Expects an empty entry list, as it appends without clearing, and codes as read_amble returns
// them: at most eight and none of them 0.
void DataFormatDialog::load_amble_panel(AmblePanel& panel, const QList<int>& codes) {
    // No choice to begin with: with no entries the box stays empty, and Add then asks for a
    // character.
    panel.choice_list->setCurrentIndex(-1);
    for (const int code : codes) {
        // The box follows each entry and so ends on the last one. For codes 2 and 200 the list
        // shows "STX" and "Code 200", and the box ends empty because 200 has no entry to select.
        panel.choice_list->setCurrentIndex(char_index_of_code(code).value_or(-1));
        panel.entry_list->addItem(char_name(code));
    }
    // With all eight cells in use there is nowhere to write another entry, so both controls for
    // adding are off until one is deleted.
    const bool room = codes.size() < cells::kAmbleLength;
    panel.add_button->setEnabled(room);
    panel.choice_list->setEnabled(room);
}

// The only place that changes the frames and the caption, so that they agree with each other. It
// does not touch the cell; mode_clicked does that itself.
void DataFormatDialog::show_substitution_mode(SubstitutionSet& set, bool scancode) {
    set.character_frame->setVisible(!scancode);
    set.scancode_frame->setVisible(scancode);
    set.mode_button->setText(QLatin1String(scancode ? kCharacterCaption : kScancodeCaption));
}

// Fills both frames, also the hidden one, from the same two cells. A new cell of 65 selects "A" in
// the character frame and the entry of scancode 65 in the other. Values without a name leave their
// list empty.
void DataFormatDialog::load_substitution_set(SubstitutionSet& set, const SubstitutionView& view) {
    show_substitution_mode(set, view.scancode);
    set.old_char_list->setCurrentIndex(view.old_char.value_or(-1));
    set.scancode_old_char_list->setCurrentIndex(view.old_char.value_or(-1));
    set.new_char_list->setCurrentIndex(view.new_char.value_or(-1));
    set.scancode_list->setCurrentIndex(view.scancode_entry);
    // The modifier serves directly as the index, so it must lie within 0..3. setChecked does not
    // emit clicked, and the cell stays as it was.
    set.modifier_options[view.modifier]->setChecked(true);
}

// The image is changed first and the list follows only if the entry was accepted, so the row count
// goes on matching the entries in the cells. That count is also the position the new entry is
// written to.
void DataFormatDialog::add_clicked(AmblePanel& panel) {
    const int index = panel.choice_list->currentIndex();
    const int count = panel.entry_list->count();
    switch (add_to_amble(state_.cfg_image, panel.amble, count, index)) {
        case AmbleAddition::NothingChosen:
            prompt_.beep();
            prompt_.tell(panel.add_title, panel.add_text, PromptIcon::Information);
            return;
        case AmbleAddition::NulRefused:
            prompt_.beep();
            prompt_.tell(panel.add_title,
                         QStringLiteral("NUL ends the list in the base and cannot be added: "
                                        "choose another character."),
                         PromptIcon::Information);
            return;
        case AmbleAddition::Added:
            // The index came from a box filled with this same list, so it names the code just
            // stored without converting back.
            panel.entry_list->addItem(char_name_list().at(index));
            break;
        // Nothing was written; the code below still switches the controls for adding off.
        case AmbleAddition::Full:
            break;
    }
    const bool full = panel.entry_list->count() == cells::kAmbleLength;
    if (full) {
        // The focus stays with the list just filled, never on Delete or
        // another panel's action.
        disable_keeping_focus_near(panel.add_button, panel.entry_list);
        panel.choice_list->setEnabled(false);
    }
    // Adding may have given an emptied list its first entry, so Delete is set afresh from the
    // count.
    panel.delete_button->setEnabled(panel.entry_list->count() != 0);
}

// Removes the selected entry from the cells and the list. Both close the gap by moving later
// entries up, so rows and cells still correspond afterwards.
void DataFormatDialog::delete_clicked(AmblePanel& panel) {
    int chosen = -1;
    // Looks at the selection rather than the current row, because a list can have a current row
    // with nothing selected. The loop stops at the first hit.
    for (int row = 0; row < panel.entry_list->count() && chosen < 0; ++row)
        if (panel.entry_list->item(row)->isSelected()) chosen = row;
    if (chosen < 0) {
        prompt_.beep();
        prompt_.tell(panel.delete_title, panel.delete_text, PromptIcon::Information);
        return;
    }
    // Must come before takeItem: the function needs the count with the entry still in it, or the
    // last entry would not be moved up.
    delete_from_amble(state_.cfg_image, panel.amble, panel.entry_list->count(), chosen);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete panel.entry_list->takeItem(chosen);
    // Qt may select a neighbour after the removal. Clearing that makes the user pick again, so a
    // second click on Delete cannot remove an entry nobody chose.
    panel.entry_list->clearSelection();
    // A deletion always leaves at least one free cell, so adding is possible again.
    panel.add_button->setEnabled(true);
    panel.choice_list->setEnabled(true);
    if (panel.entry_list->count() == 0)
        disable_keeping_focus_near(panel.delete_button, panel.entry_list);
}

// Needs no selection and asks no question. Clearing an already empty list does no harm and ends in
// the same state of the buttons.
void DataFormatDialog::none_clicked(AmblePanel& panel) {
    clear_amble(state_.cfg_image, panel.amble);
    panel.entry_list->clear();
    panel.add_button->setEnabled(true);
    panel.choice_list->setEnabled(true);
    disable_keeping_focus_near(panel.delete_button, panel.entry_list);
}

void DataFormatDialog::mode_clicked(SubstitutionSet& set) {
    // Must be read before show_substitution_mode, which replaces the text. The caption "Scancode
    // subs." means that the set is in character mode now.
    const bool to_scancode = set.mode_button->text() == QLatin1String(kScancodeCaption);
    show_substitution_mode(set, to_scancode);
    // Writes the mode alone; the old character and the new value are not passed on.
    set_substitution_mode(state_.cfg_image, set.set, to_scancode);
}

// Looks at the mask area before opening the Masks dialog on it. The dialog opens if the area is
// valid or the user agreed to a reset; the other ways return with nothing changed.
void DataFormatDialog::mask_clicked() {
    switch (check_mask_area(state_.cfg_image, state_.cfg_size)) {
        case MaskAreaCheck::WrongTerminatorCount:
            prompt_.beep();
            if (!prompt_.ask_yes_no(QStringLiteral("Opening Mask"),
                                    QStringLiteral("Unrecognized format !\rDo you want to fix the "
                                                   "mask to default settings ?"),
                                    PromptIcon::Question))
                return;
            // Reached after a Yes. It changes state_ at once, before the Masks dialog opens, so
            // that dialog starts from the reset area.
            reset_mask_area(state_);
            break;
        case MaskAreaCheck::NoAreaEnd:
            return;
        case MaskAreaCheck::Valid:
            break;
    }
    // Works on the same state_ as this dialog. exec returns when the Masks dialog closes, so the
    // local object lives long enough.
    MasksDialog masks(state_, prompt_, this);
    masks.exec();
}

// The cells hold the edits already. edited is called before the base class closes the dialog, so
// the state has been told by the time the opener continues.
void DataFormatDialog::accept() {
    state_.edited();
    QDialog::accept();
}

// Qt also comes here for Esc and for the window's close box, so those drop the edits just as the
// Cancel button does. The state is back before the opener continues.
void DataFormatDialog::reject() {
    format_snapshot_.restore_snapshot(state_);
    QDialog::reject();
}

}  // namespace quayline
