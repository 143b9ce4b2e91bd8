// The Masks dialog's controls: the mask's row of lists, the description
// panel with the two texts, and the column of buttons, each bound to what
// the dialog does.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/memory_map.h"
#include "format/edit_functions.h"
#include "format/mask_area.h"
#include "format/mask_description.h"
#include "format/masks_dialog.h"
#include "format/preview_text.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/focus_return.h"

namespace quayline {

namespace {

// Longest length on offer. With "NO MASK" at entry 0 the list has 256 entries and an entry's index
// is the length itself, so length 12 sits at entry 12.
constexpr int kLastMaskLength = 255;

// A text the user may select and click in but not type in: it changes only
// through the preview.
QPlainTextEdit* make_text_box(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    // Has to follow setReadOnly(), which picks interaction flags of its own. Keyboard selection is
    // added so that the caret shows and can be moved with the arrow keys as well as by mouse.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    // Shown even when the text fits: a bar that came and went would change the wrapping width
    // under the text.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaks lines between any two characters, so a long run without spaces still fills each line
    // to the edge.
    box->setWordWrapMode(QTextOption::WrapAnywhere);
    // Four lines of text plus 12 pixels to spare: a line spacing of 16 gives a box 76 high,
    // whatever the text's length.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    box->viewport()->setCursor(Qt::CrossCursor);
    return box;
}

// Set only when it changes, so that showing the view again keeps the caret
// and the scroll position.
void show_preview_text(QPlainTextEdit* box, const QByteArray& text) {
    const QString shown = preview_display_text(text);
    if (box->toPlainText() != shown) box->setPlainText(shown);
}

// An absent count only hides the label; the old wording stays in it until the next count replaces
// it.
void show_count(QLabel* label, const std::optional<QString>& count) {
    if (count) label->setText(*count);
    label->setVisible(count.has_value());
}

}  // namespace

// Refreshes from scratch: masks_view() works out the whole state from the configuration image and
// display_, and the lines below copy it to the controls. It can therefore follow a change to
// either, in whatever order the changes came, but must not run before build_controls(), since the
// control pointers have no initial value.
void MasksDialog::show_view() {
    const MasksView view = masks_view(state_.cfg_image, mask(), display_);
    length_list_->setCurrentIndex(view.length_entry);
    type_list_->setCurrentIndex(view.type_entry);
    type_list_->setEnabled(view.type_enabled);
    function_list_->setCurrentIndex(view.function_entry);

    show_preview_text(origin_text_box_, view.origin_text);
    show_preview_text(destination_text_box_, view.destination_text);
    show_count(origin_count_label_, view.origin_count);
    show_count(destination_count_label_, view.destination_count);
    origin_text_box_->setEnabled(view.texts_enabled);
    destination_text_box_->setEnabled(view.texts_enabled);

    // With no function the labels keep their last texts, as there is nothing to read from the
    // empty optional; the visibility set below is what takes them off display.
    if (view.function) {
        const FunctionDescription& description = view.function->description;
        function_number_label_->setText(view.function->number);
        function_name_panel_->setText(view.function->name);
        origin_caption_label_->setText(description.origin_caption);
        origin_value_panel_->setText(description.origin_value);
        destination_caption_label_->setText(description.destination_caption);
        destination_value_panel_->setText(description.destination_value);
    }
    const bool described = view.function.has_value();
    for (QLabel* label :
         {function_number_label_, function_name_panel_, origin_caption_label_, origin_value_panel_})
        label->setVisible(described);
    // Testing described first keeps the empty optional from being read. A function whose
    // description shows no destination keeps its name and origin rows only.
    const bool destination_described = described && view.function->description.destination_shown;
    destination_caption_label_->setVisible(destination_described);
    destination_value_panel_->setVisible(destination_described);

    previous_button_->setEnabled(view.previous_enabled);
    next_button_->setEnabled(view.next_enabled);
    modify_function_button_->setEnabled(view.modify_enabled);
    add_function_button_->setEnabled(view.add_enabled);
    // A removal that loses its use hands the focus to the mask chooser, not
    // on to the next removal.
    for (const auto& [button, enabled] :
         {std::pair{remove_function_button_, view.remove_function_enabled},
          std::pair{remove_mask_button_, view.remove_mask_enabled}}) {
        if (enabled)
            button->setEnabled(true);
        else
            disable_keeping_focus_near(button, active_mask_list_);
    }
}

// The three builders create the controls and store them in the members; the event filters come
// last because the text boxes exist only once build_description_panel() has run.
void MasksDialog::build_controls() {
    auto* grid = new QGridLayout(this);
    grid->addLayout(build_mask_row(), 0, 0);
    grid->addWidget(build_description_panel(), 1, 0);
    grid->addLayout(build_button_column(), 0, 1, 2, 1);

    for (QPlainTextEdit* box : {origin_text_box_, destination_text_box_}) {
        // Key and focus events arrive at the box, mouse events at its viewport, so eventFilter()
        // has to be installed on both to see them all.
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }
}

// The lists belong to the dialog, while the returned layout has no parent until build_controls()
// adds it to the grid, which then owns it.
QLayout* MasksDialog::build_mask_row() {
    auto* row = new QHBoxLayout;
    row->addWidget(make_label(this, {}, QStringLiteral("Active Mask:")));
    active_mask_list_ = new QComboBox(this);
    active_mask_list_->setObjectName(QStringLiteral("cmb_active_mask"));
    row->addWidget(active_mask_list_);
    row->addSpacing(12);
    row->addWidget(make_label(this, {}, QStringLiteral("Mask Length :")));
    QStringList lengths{QStringLiteral("NO MASK")};
    for (int length = 1; length <= kLastMaskLength; ++length) lengths << QString::number(length);
    length_list_ = make_list(this, QStringLiteral("cmb_mask_len"), lengths);
    row->addWidget(length_list_);
    row->addSpacing(12);
    row->addWidget(make_label(this, {}, QStringLiteral("Applies to :")));
    // masks_view() picks the entry by index through list_index_of_type_cell(), so the order of
    // mask_type_names() has to agree with that function.
    type_list_ = make_list(this, QStringLiteral("cmb_mask_type"), mask_type_names());
    type_list_->setMaxVisibleItems(15);
    row->addWidget(type_list_);
    row->addStretch();
    // Added to no layout and hidden below, yet show_view() still sets its entry from the number of
    // the function's kind, so the captions have to stand in the order of those numbers.
    function_list_ = new QComboBox(this);
    function_list_->setObjectName(QStringLiteral("cmb_function"));
    function_list_->addItems(function_captions());
    function_list_->hide();

    // The activated signal fires only when the user picks an entry. show_view() sets the length
    // and type lists with setCurrentIndex(), and with currentIndexChanged a refresh could run
    // these handlers as if the user had chosen.
    connect(active_mask_list_, &QComboBox::activated, this, &MasksDialog::active_mask_clicked);
    connect(length_list_, &QComboBox::activated, this, &MasksDialog::length_clicked);
    connect(type_list_, &QComboBox::activated, this, &MasksDialog::type_clicked);
    return row;
}

// Lays out a grid of four columns: rows 0 to 2 hold the text before the function, rows 3 to 5 the
// text after it, and rows 6 to 8 the function's description with the two step buttons.
QGroupBox* MasksDialog::build_description_panel() {
    QGroupBox* panel = make_frame(this, "p3d_mask_description", QString());
    auto* grid = new QGridLayout(panel);
    origin_text_box_ = make_text_box(panel, "txt_mask_origin");
    destination_text_box_ = make_text_box(panel, "txt_mask_destination");
    origin_count_label_ = make_label(panel, QStringLiteral("lbl_bytes_origin"));
    destination_count_label_ = make_label(panel, QStringLiteral("lbl_bytes_destination"));
    origin_position_panel_ = make_value_panel(panel, QStringLiteral("p3d_pos_origin"), 40);
    destination_position_panel_ =
        make_value_panel(panel, QStringLiteral("p3d_pos_destination"), 40);
    // A caption and its count, the text under them, and the caret's position.
    const auto text_rows = [&](int row, const char* caption_name, const QString& caption,
                               QLabel* count, QPlainTextEdit* box,
                               const char* position_caption_name, QLabel* position) {
        grid->addWidget(make_label(panel, QLatin1String(caption_name), caption), row, 0, 1, 3);
        grid->addWidget(count, row, 3, Qt::AlignRight);
        // The box spans all four columns, one row below its caption, so the block that starts at
        // row 3 has its text in row 4 and its position in row 5.
        grid->addWidget(box, row + 1, 0, 1, 4);
        grid->addWidget(
            make_label(panel, QLatin1String(position_caption_name), QStringLiteral("Pos:")),
            row + 2, 2, Qt::AlignRight);
        grid->addWidget(position, row + 2, 3);
    };
    text_rows(0, "lbl_mask_origin", QStringLiteral("Data before appling function :"),
              origin_count_label_, origin_text_box_, "lbl_pos_origin", origin_position_panel_);
    text_rows(3, "lbl_mask_destination", QStringLiteral("Data after appling the function :"),
              destination_count_label_, destination_text_box_, "lbl_pos_destination",
              destination_position_panel_);
    // The captions given here are starting texts: show_view() overwrites them whenever a function
    // is on display.
    function_number_label_ =
        make_label(panel, QStringLiteral("lbl_inf_func"), QStringLiteral("Function :"));
    function_name_panel_ = make_value_panel(panel, QStringLiteral("p3d_inf_func"), 160);
    origin_caption_label_ =
        make_label(panel, QStringLiteral("lbl_inf_origin"), QStringLiteral("Origin position :"));
    origin_value_panel_ = make_value_panel(panel, QStringLiteral("p3d_inf_origin"), 160);
    destination_caption_label_ = make_label(panel, QStringLiteral("lbl_inf_destination"),
                                            QStringLiteral("Destination position :"));
    destination_value_panel_ = make_value_panel(panel, QStringLiteral("p3d_inf_destination"), 160);
    grid->addWidget(function_number_label_, 6, 0);
    grid->addWidget(function_name_panel_, 6, 1);
    grid->addWidget(origin_caption_label_, 7, 0);
    grid->addWidget(origin_value_panel_, 7, 1);
    grid->addWidget(destination_caption_label_, 8, 0);
    grid->addWidget(destination_value_panel_, 8, 1);
    previous_button_ = make_button(panel, "cmd_previous_mask", QStringLiteral("<<"));
    next_button_ = make_button(panel, "cmd_next_mask", QStringLiteral(">>"));
    grid->addWidget(previous_button_, 7, 2);
    grid->addWidget(next_button_, 7, 3);
    grid->setColumnMinimumWidth(0, 150);
    grid->setColumnStretch(1, 1);
    // One box is enough: both span the same four columns, so the width asked for here widens the
    // destination box too.
    origin_text_box_->setMinimumWidth(480);
    // The window keeps one size while functions come and go: what hides keeps
    // its place, and a count is as wide as the longest it can say.
    for (QLabel* label : {function_number_label_, function_name_panel_, origin_caption_label_,
                          origin_value_panel_, destination_caption_label_, destination_value_panel_,
                          origin_count_label_, destination_count_label_})
        keep_place_when_hidden(label);
    for (QLabel* count : {origin_count_label_, destination_count_label_})
        count->setMinimumWidth(
            count->fontMetrics().horizontalAdvance(character_count_text(cells::kCellCount)));

    connect(next_button_, &QPushButton::clicked, this, &MasksDialog::next_clicked);
    connect(previous_button_, &QPushButton::clicked, this, &MasksDialog::previous_clicked);
    return panel;
}

// Function buttons stand at the top, mask removals below a gap, and the stretch pushes Ok and
// Cancel to the bottom.
QLayout* MasksDialog::build_button_column() {
    auto* column = new QVBoxLayout;
    modify_function_button_ =
        make_button(this, "cmd_modify_func", QStringLiteral("&Modify function"));
    add_function_button_ = make_button(this, "cmd_add_func", QStringLiteral("&Add function"));
    remove_function_button_ =
        make_button(this, "cmd_remove_func", QStringLiteral("&Remove function"));
    remove_mask_button_ =
        make_button(this, "cmd_remove_mask", QStringLiteral("&Remove Active Mask"));
    remove_all_masks_button_ =
        make_button(this, "cmd_remove_all_masks", QStringLiteral("Remove &All Masks"));
    auto* ok = make_button(this, "cmd_ok_mask", QStringLiteral("&Ok"));
    // Enter presses Ok unless another auto-default button has the focus.
    ok->setDefault(true);
    auto* cancel = make_button(this, "cmd_cancel_mask", QStringLiteral("&Cancel"));
    for (QPushButton* button :
         {modify_function_button_, add_function_button_, remove_function_button_})
        column->addWidget(button);
    column->addSpacing(16);
    column->addWidget(remove_mask_button_);
    column->addWidget(remove_all_masks_button_);
    column->addStretch();
    column->addWidget(ok);
    column->addWidget(cancel);

    // Three buttons share one handler and differ only in the mode, which the lambdas supply; they
    // also drop the checked flag that clicked carries. Naming the dialog as context ends each
    // connection with it.
    connect(modify_function_button_, &QPushButton::clicked, this,
            [this] { open_function_dialog(FunctionDialogMode::Modify); });
    connect(add_function_button_, &QPushButton::clicked, this,
            [this] { open_function_dialog(FunctionDialogMode::Add); });
    connect(remove_function_button_, &QPushButton::clicked, this,
            [this] { open_function_dialog(FunctionDialogMode::Remove); });
    connect(remove_mask_button_, &QPushButton::clicked, this, &MasksDialog::remove_mask_clicked);
    connect(remove_all_masks_button_, &QPushButton::clicked, this,
            &MasksDialog::remove_all_masks_clicked);
    connect(ok, &QPushButton::clicked, this, &MasksDialog::ok_clicked);
    // Escape reaches the same override, so both ways out behave alike.
    connect(cancel, &QPushButton::clicked, this, &MasksDialog::reject);
    return column;
}

}  // namespace quayline
