#include "format/masks_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/memory_map.h"
#include "format/char_names.h"
#include "format/mask_area.h"
#include "format/preview_text.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

using K = MaskFunctionKind;

constexpr int kLastMaskLength = 255;

QLabel* make_label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QLatin1String(name));
    return l;
}

// A sunken panel that shows a value.
QLabel* make_panel(QWidget* parent, const char* name, int min_width) {
    auto* l = make_label(parent, name, QString());
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(min_width);
    return l;
}

QPlainTextEdit* make_text_box(QWidget* parent, const char* name) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setReadOnly(true);
    t->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    t->setContextMenuPolicy(Qt::NoContextMenu);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    t->setWordWrapMode(QTextOption::WrapAnywhere);
    t->setFixedHeight(t->fontMetrics().lineSpacing() * 4 + 12);
    t->viewport()->setCursor(Qt::CrossCursor);
    return t;
}

QString count_text(qsizetype n) { return QStringLiteral(" %1 characters").arg(n); }

// "Function: 1st" .. "Function: 3rd", then "Function: 4th", "Function: 21th".
QString function_number_text(int d) {
    switch (d) {
        case 1:
            return QStringLiteral("Function: 1st");
        case 2:
            return QStringLiteral("Function: 2nd");
        case 3:
            return QStringLiteral("Function: 3rd");
        default:
            return QStringLiteral("Function: %1th").arg(d);
    }
}

}  // namespace

MasksDialog::MasksDialog(AppState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt), preview_(state, history_) {
    BusyCursor busy;
    prepare_dialog(this, "frm_mask", QStringLiteral("Masks"));
    build_controls();
    mask_snapshot_.take_snapshot(state_);
    for (int m = 1; m <= cells::kMaskCount; ++m) cmb_active_mask_->addItem(QString::number(m));
    cmb_active_mask_->setCurrentIndex(0);
    preview_.set_mask(0);
    load_mask_view();
    loaded_ = true;
    center_on_screen(this);
}

void MasksDialog::build_controls() {
    auto* top = new QHBoxLayout;
    top->addWidget(make_label(this, nullptr, QStringLiteral("Active Mask:")));
    cmb_active_mask_ = new QComboBox(this);
    cmb_active_mask_->setObjectName(QStringLiteral("cmb_active_mask"));
    top->addWidget(cmb_active_mask_);
    top->addSpacing(12);
    top->addWidget(make_label(this, nullptr, QStringLiteral("Mask Length :")));
    cmb_mask_len_ = new QComboBox(this);
    cmb_mask_len_->setObjectName(QStringLiteral("cmb_mask_len"));
    cmb_mask_len_->addItem(QStringLiteral("NO MASK"));
    for (int n = 1; n <= kLastMaskLength; ++n) cmb_mask_len_->addItem(QString::number(n));
    cmb_mask_len_->setMaxVisibleItems(16);
    top->addWidget(cmb_mask_len_);
    top->addSpacing(12);
    top->addWidget(make_label(this, nullptr, QStringLiteral("Applies to :")));
    cmb_mask_type_ = new QComboBox(this);
    cmb_mask_type_->setObjectName(QStringLiteral("cmb_mask_type"));
    cmb_mask_type_->addItems(mask_type_names());
    cmb_mask_type_->setMaxVisibleItems(15);
    top->addWidget(cmb_mask_type_);
    top->addStretch();
    cmb_function_ = new QComboBox(this);
    cmb_function_->setObjectName(QStringLiteral("cmb_function"));
    cmb_function_->addItems(function_captions());
    cmb_function_->hide();

    auto* description = new QGroupBox(this);
    description->setObjectName(QStringLiteral("p3d_mask_description"));
    auto* d = new QGridLayout(description);
    txt_mask_origin_ = make_text_box(description, "txt_mask_origin");
    txt_mask_destination_ = make_text_box(description, "txt_mask_destination");
    lbl_bytes_origin_ = make_label(description, "lbl_bytes_origin", QString());
    lbl_bytes_destination_ = make_label(description, "lbl_bytes_destination", QString());
    p3d_pos_origin_ = make_panel(description, "p3d_pos_origin", 40);
    p3d_pos_destination_ = make_panel(description, "p3d_pos_destination", 40);
    auto text_row = [&](int row, const char* label_name, const QString& label, QLabel* count,
                        QPlainTextEdit* box, const char* pos_label_name, QLabel* pos) {
        d->addWidget(make_label(description, label_name, label), row, 0, 1, 3);
        d->addWidget(count, row, 3, Qt::AlignRight);
        d->addWidget(box, row + 1, 0, 1, 4);
        d->addWidget(make_label(description, pos_label_name, QStringLiteral("Pos:")), row + 2, 2,
                     Qt::AlignRight);
        d->addWidget(pos, row + 2, 3);
    };
    text_row(0, "lbl_mask_origin", QStringLiteral("Data before appling function :"),
             lbl_bytes_origin_, txt_mask_origin_, "lbl_pos_origin", p3d_pos_origin_);
    text_row(3, "lbl_mask_destination", QStringLiteral("Data after appling the function :"),
             lbl_bytes_destination_, txt_mask_destination_, "lbl_pos_destination",
             p3d_pos_destination_);
    lbl_inf_func_ = make_label(description, "lbl_inf_func", QStringLiteral("Function :"));
    p3d_inf_func_ = make_panel(description, "p3d_inf_func", 160);
    lbl_inf_origin_ =
        make_label(description, "lbl_inf_origin", QStringLiteral("Origin position :"));
    p3d_inf_origin_ = make_panel(description, "p3d_inf_origin", 160);
    lbl_inf_destination_ =
        make_label(description, "lbl_inf_destination", QStringLiteral("Destination position :"));
    p3d_inf_destination_ = make_panel(description, "p3d_inf_destination", 160);
    d->addWidget(lbl_inf_func_, 6, 0);
    d->addWidget(p3d_inf_func_, 6, 1);
    d->addWidget(lbl_inf_origin_, 7, 0);
    d->addWidget(p3d_inf_origin_, 7, 1);
    d->addWidget(lbl_inf_destination_, 8, 0);
    d->addWidget(p3d_inf_destination_, 8, 1);
    cmd_previous_mask_ = make_button(description, "cmd_previous_mask", QStringLiteral("<<"));
    cmd_next_mask_ = make_button(description, "cmd_next_mask", QStringLiteral(">>"));
    d->addWidget(cmd_previous_mask_, 7, 2);
    d->addWidget(cmd_next_mask_, 7, 3);
    d->setColumnMinimumWidth(0, 150);
    d->setColumnStretch(1, 1);
    txt_mask_origin_->setMinimumWidth(480);

    auto* buttons = new QVBoxLayout;
    cmd_modify_func_ = make_button(this, "cmd_modify_func", QStringLiteral("&Modify function"));
    cmd_add_func_ = make_button(this, "cmd_add_func", QStringLiteral("&Add function"));
    cmd_remove_func_ = make_button(this, "cmd_remove_func", QStringLiteral("&Remove function"));
    cmd_remove_mask_ = make_button(this, "cmd_remove_mask", QStringLiteral("&Remove Active Mask"));
    cmd_remove_all_masks_ =
        make_button(this, "cmd_remove_all_masks", QStringLiteral("Remove &All Masks"));
    auto* ok = make_button(this, "cmd_ok_mask", QStringLiteral("&Ok"));
    ok->setDefault(true);
    auto* cancel = make_button(this, "cmd_cancel_mask", QStringLiteral("&Cancel"));
    for (QPushButton* b : {cmd_modify_func_, cmd_add_func_, cmd_remove_func_})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    buttons->addWidget(cmd_remove_mask_);
    buttons->addWidget(cmd_remove_all_masks_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    cmd_modify_func_->setEnabled(false);
    cmd_add_func_->setEnabled(false);
    cmd_remove_func_->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0);
    grid->addWidget(description, 1, 0);
    grid->addLayout(buttons, 0, 1, 2, 1);

    for (QPlainTextEdit* box : {txt_mask_origin_, txt_mask_destination_}) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }
    connect(cmd_next_mask_, &QPushButton::clicked, this, &MasksDialog::next_clicked);
    connect(cmd_previous_mask_, &QPushButton::clicked, this, &MasksDialog::previous_clicked);
    connect(cmb_active_mask_, &QComboBox::activated, this, &MasksDialog::active_mask_clicked);
    connect(cmb_mask_len_, &QComboBox::activated, this, &MasksDialog::length_clicked);
    connect(cmb_mask_type_, &QComboBox::activated, this, &MasksDialog::type_clicked);
    connect(cmd_modify_func_, &QPushButton::clicked, this,
            [this] { open_function_dialog(FunctionDialogMode::Modify); });
    connect(cmd_add_func_, &QPushButton::clicked, this,
            [this] { open_function_dialog(FunctionDialogMode::Add); });
    connect(cmd_remove_func_, &QPushButton::clicked, this,
            [this] { open_function_dialog(FunctionDialogMode::Remove); });
    connect(cmd_remove_mask_, &QPushButton::clicked, this, &MasksDialog::remove_mask_clicked);
    connect(cmd_remove_all_masks_, &QPushButton::clicked, this,
            &MasksDialog::remove_all_masks_clicked);
    connect(ok, &QPushButton::clicked, this, &MasksDialog::ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &MasksDialog::reject);
}

int MasksDialog::stored_length() const {
    return state_.cfg_image.value(cells::mask_length_cell(mask()));
}

bool MasksDialog::eventFilter(QObject* watched, QEvent* event) {
    for (QPlainTextEdit* box : {txt_mask_origin_, txt_mask_destination_}) {
        QLabel* pos = box == txt_mask_origin_ ? p3d_pos_origin_ : p3d_pos_destination_;
        if (watched == box && event->type() == QEvent::KeyPress) {
            // The texts change only through the preview.
            prompt_.beep();
            return true;
        }
        if (watched == box->viewport() && event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            pos->setText(
                QString::number(box->cursorForPosition(mouse->position().toPoint()).position()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MasksDialog::tell_failure(const QString& title, const Status& status) {
    prompt_.beep();
    prompt_.tell(title, status.reason(), PromptIcon::Error);
}

void MasksDialog::set_texts(const QByteArray& origin, const QByteArray& destination) {
    origin_text_ = origin;
    destination_text_ = destination;
    txt_mask_origin_->setPlainText(preview_display_text(origin));
    txt_mask_destination_->setPlainText(preview_display_text(destination));
}

void MasksDialog::show_origin_count() {
    lbl_bytes_origin_->setText(count_text(origin_text_.size()));
    lbl_bytes_origin_->show();
}

void MasksDialog::set_description_visible(bool visible) {
    for (QLabel* l : {lbl_inf_func_, p3d_inf_func_, lbl_inf_origin_, p3d_inf_origin_,
                      lbl_inf_destination_, p3d_inf_destination_})
        l->setVisible(visible);
}

void MasksDialog::clear_positions() {
    p3d_pos_origin_->clear();
    p3d_pos_destination_->clear();
}

void MasksDialog::select_type_of_cell() {
    // Showing the type writes it back: an unlisted value leaves as "ALL TYPES".
    const int type_cell = cells::mask_type_cell(mask());
    const int index = list_index_of_type_cell(state_.cfg_image.value(type_cell));
    cmb_mask_type_->setCurrentIndex(index);
    state_.cfg_image.set(type_cell, type_cell_of_list_index(index));
}

QByteArray MasksDialog::ask_sample_text(int length) {
    const QString title = QStringLiteral("Mask length for MASK %1").arg(mask() + 1);
    const QString label =
        QStringLiteral(
            "You can use the default text to see how functions act or you can enter "
            "your own data.\r\rExpected length:  %1")
            .arg(length);
    const QByteArray offered = offered_sample_text(length);
    for (;;) {
        prompt_.beep();
        const auto answer = prompt_.input_text(title, label, QString::fromLatin1(offered));
        if (!answer || answer->isEmpty()) return offered;
        const QByteArray text = sample_from_answer(*answer);
        if (text.size() == length) return text;
    }
}

void MasksDialog::load_mask_view() {
    BusyCursor busy;
    set_description_visible(false);
    set_texts({}, {});
    lbl_bytes_origin_->hide();
    lbl_bytes_destination_->hide();
    preview_.clear();

    const int length = stored_length();
    const bool has_functions = mask_has_functions(state_.cfg_image, state_.cfg_size, mask());
    if (length == 0) {
        cmb_mask_len_->setCurrentIndex(0);
        cmb_mask_type_->setCurrentIndex(0);
        state_.cfg_image.set(cells::mask_type_cell(mask()), 0);
        cmb_mask_type_->setEnabled(false);
        cmb_function_->setCurrentIndex(0);
        for (QPushButton* b : {cmd_remove_mask_, cmd_modify_func_, cmd_remove_func_, cmd_add_func_,
                               cmd_previous_mask_, cmd_next_mask_})
            b->setEnabled(false);
        return;
    }

    cmb_mask_len_->setCurrentIndex(length);
    if (has_functions) {
        cmb_mask_type_->setEnabled(true);
        cmb_function_->setEnabled(true);
        cmd_add_func_->setEnabled(true);
        cmd_remove_mask_->setEnabled(true);
        cmd_modify_func_->setEnabled(true);
    } else {
        sample_texts_[mask()].clear();
    }
    if (sample_texts_[mask()].isEmpty()) sample_texts_[mask()] = ask_sample_text(length);

    set_texts(sample_texts_[mask()], {});
    if (const Status saved = preview_.start(sample_texts_[mask()]); !saved)
        tell_failure(QStringLiteral("Masks"), saved);
    show_origin_count();
    select_type_of_cell();
    cmd_previous_mask_->setEnabled(false);
    cmd_next_mask_->setEnabled(show_function());
    if (preview_.depth() == 0) {
        cmd_add_func_->setEnabled(true);
        cmb_mask_type_->setEnabled(true);
        cmd_remove_mask_->setEnabled(true);
        cmd_modify_func_->setEnabled(false);
        cmd_remove_func_->setEnabled(false);
    } else {
        cmd_remove_func_->setEnabled(true);
    }
}

void MasksDialog::describe(const MaskFunction& f) {
    const auto n = [](int v) { return QString::number(v); };
    p3d_inf_func_->setText(function_caption(f.kind));
    bool destination_shown = true;
    switch (f.kind) {
        case K::CopyInsert:
        case K::CopyReplace:
        case K::MoveInsert:
        case K::MoveReplace:
            lbl_inf_origin_->setText(QStringLiteral("Origin position:"));
            lbl_inf_destination_->setText(QStringLiteral("Destination position:"));
            p3d_inf_destination_->setText(n(f.destination));
            break;
        case K::DeleteChar:
            lbl_inf_origin_->setText(QStringLiteral("Char. to delete:"));
            destination_shown = false;
            break;
        case K::InsertChar:
            lbl_inf_origin_->setText(QStringLiteral("Destination:"));
            lbl_inf_destination_->setText(QStringLiteral("Char. to insert:"));
            p3d_inf_destination_->setText(f.destination <= 127 ? preview_display_char(f.destination)
                                                               : char_name(f.destination));
            break;
        case K::InsertDelay:
            lbl_inf_origin_->setText(QStringLiteral("Destination:"));
            lbl_inf_destination_->setText(QStringLiteral("'DELAY' to insert:"));
            p3d_inf_destination_->setText(
                QStringLiteral(" %1 ms. (").arg(state_.cfg_image.value(cells::kMaskDelay) * 5) +
                preview_display_char(kDelayPreviewChar) + QStringLiteral(")"));
            break;
        case K::DeleteBlock:
            lbl_inf_origin_->setText(QStringLiteral("From position:"));
            lbl_inf_destination_->setText(QStringLiteral("Up to position:"));
            p3d_inf_destination_->setText(n(f.destination));
            break;
        case K::SwapChars:
            lbl_inf_origin_->setText(QStringLiteral("Pos. 1st char.:"));
            lbl_inf_destination_->setText(QStringLiteral("Pos. 2nd char.:"));
            p3d_inf_destination_->setText(n(f.destination));
            break;
    }
    p3d_inf_origin_->setText(n(f.origin));
    set_description_visible(true);
    lbl_inf_destination_->setVisible(destination_shown);
    p3d_inf_destination_->setVisible(destination_shown);
}

bool MasksDialog::show_function() {
    BusyCursor busy;
    const PreviewStep step = preview_.show_function();
    if (step.what == PreviewStep::What::End) return false;
    if (step.what == PreviewStep::What::Shown) {
        const QString caption = function_caption(step.function.kind);
        cmb_function_->setCurrentIndex(static_cast<int>(step.function.kind));
        set_texts(step.origin, destination_text_);
        describe(step.function);
        if (step.result.outcome == EditOutcome::RangeFailure) {
            prompt_.beep();
            prompt_.tell(caption,
                         QStringLiteral("The function can not be performed because 'Origin' or "
                                        "'Destination' are bigger than the length of the data to "
                                        "which the function is going to be performed:  %1 "
                                        "characters.")
                             .arg(step.origin.size()),
                         PromptIcon::Error);
            texts_disabled_ = true;
        } else if (step.result.outcome == EditOutcome::EqualPositions) {
            prompt_.beep();
            prompt_.tell(caption,
                         QStringLiteral("This is a no sense !!.\r\n'Origin' and 'Destination' are "
                                        "the same."),
                         PromptIcon::Error);
        }
        set_texts(step.origin, step.result.text);
        if (!step.saved) tell_failure(QStringLiteral("Masks"), step.saved);
    }
    txt_mask_origin_->setEnabled(!texts_disabled_);
    txt_mask_destination_->setEnabled(!texts_disabled_);
    show_origin_count();
    lbl_bytes_destination_->setText(count_text(destination_text_.size()));
    lbl_bytes_destination_->show();
    lbl_inf_func_->setText(function_number_text(step.depth));
    return step.more;
}

void MasksDialog::next_clicked() {
    cmd_previous_mask_->setEnabled(true);
    cmd_next_mask_->setEnabled(show_function());
    clear_positions();
}

void MasksDialog::previous_clicked() {
    if (preview_.step_back_to_previous()) {
        if (preview_.depth() == 0) cmd_previous_mask_->setEnabled(false);
        cmd_next_mask_->setEnabled(show_function());
    } else {
        cmd_previous_mask_->setEnabled(false);
    }
    clear_positions();
}

void MasksDialog::active_mask_clicked(int index) {
    if (!loaded_ || index < 0) return;
    preview_.set_mask(index);
    load_mask_view();
}

void MasksDialog::length_clicked(int index) {
    if (index < 0) return;
    const int stored = stored_length();
    const int length_cell = cells::mask_length_cell(mask());
    if (!mask_has_functions(state_.cfg_image, state_.cfg_size, mask())) {
        sample_texts_[mask()].clear();
        if (index == stored) return;
        state_.cfg_image.set(length_cell, index);
        load_mask_view();
        if (index != 0) show_origin_count();
    } else if (index != stored) {
        prompt_.beep();
        if (prompt_.ask_yes_no(QStringLiteral("Define New length"),
                               QStringLiteral("The active mask should be redefined when changing "
                                              "the Mask Length.\rProceed anyway ?."))) {
            state_.cfg_image.set(length_cell, index);
            sample_texts_[mask()].clear();
            load_mask_view();
        } else {
            cmb_mask_len_->setCurrentIndex(stored);
        }
    } else {
        cmb_mask_type_->setEnabled(true);
        cmb_function_->setEnabled(true);
        cmd_add_func_->setEnabled(true);
        if (preview_.depth() > 0) {
            cmd_remove_mask_->setEnabled(true);
            cmd_modify_func_->setEnabled(true);
        }
    }
}

void MasksDialog::type_clicked(int index) {
    if (index < 0) return;
    state_.cfg_image.set(cells::mask_type_cell(mask()), type_cell_of_list_index(index));
}

void MasksDialog::reset_view_after_removal() {
    preview_.clear();
    cmb_mask_len_->setCurrentIndex(0);
    cmb_mask_type_->setCurrentIndex(0);
    cmb_mask_type_->setEnabled(false);
    cmb_function_->setEnabled(false);
    for (QPushButton* b :
         {cmd_modify_func_, cmd_add_func_, cmd_remove_func_, cmd_previous_mask_, cmd_next_mask_})
        b->setEnabled(false);
    set_texts({}, {});
    set_description_visible(false);
    lbl_bytes_origin_->hide();
    lbl_bytes_destination_->hide();
    cmb_mask_len_->setEnabled(true);
    clear_positions();
}

void MasksDialog::remove_mask_clicked() {
    prompt_.beep();
    if (!prompt_.ask_yes_no(
            QStringLiteral("Remove Active Mask"),
            QStringLiteral("The active mask will be removed !!\rProceed anyway ?.")))
        return;
    if (const Status cleared = clear_mask(state_, mask()); !cleared) {
        tell_failure(QStringLiteral("Remove Active Mask"), cleared);
        return;
    }
    sample_texts_[mask()].clear();
    reset_view_after_removal();
    cmd_remove_mask_->setEnabled(false);
}

void MasksDialog::remove_all_masks_clicked() {
    prompt_.beep();
    if (!prompt_.ask_yes_no(QStringLiteral("Remove All Masks"),
                            QStringLiteral("All masks will be removed !!\rProceed anyway ?.")))
        return;
    for (QByteArray& sample : sample_texts_) sample.clear();
    reset_mask_area(state_);
    reset_view_after_removal();
}

FunctionDialogInput MasksDialog::function_dialog_input(FunctionDialogMode mode) const {
    FunctionDialogInput input;
    input.mode = mode;
    input.on_display = preview_.depth() > 0 ? preview_.on_display() : std::nullopt;
    const bool after_shown = mode == FunctionDialogMode::Add && input.on_display;
    input.reference_length =
        static_cast<int>(after_shown ? destination_text_.size() : origin_text_.size());
    input.delay_cell = state_.cfg_image.value(cells::kMaskDelay);
    return input;
}

void MasksDialog::open_function_dialog(FunctionDialogMode mode) {
    MaskFunctionDialog dialog(function_dialog_input(mode), this);
    if (dialog.exec() == QDialog::Accepted) apply_function_choice(mode, dialog.choice());
    clear_positions();
}

void MasksDialog::apply_function_choice(FunctionDialogMode mode,
                                        const std::optional<FunctionChoice>& choice) {
    const auto set_delay = [&] {
        if (choice && choice->delay) state_.cfg_image.set(cells::kMaskDelay, *choice->delay);
    };
    switch (mode) {
        case FunctionDialogMode::Modify: {
            preview_.step_back_one();
            if (choice) {
                const Status replaced = replace_mask_function(
                    state_, preview_.mask_cursor(), encode_mask_function(choice->function));
                if (replaced)
                    set_delay();
                else
                    tell_failure(QStringLiteral("MODIFY FUNCTION"), replaced);
            }
            if (preview_.depth() == 0) cmd_previous_mask_->setEnabled(false);
            cmd_next_mask_->setEnabled(show_function());
            return;
        }
        case FunctionDialogMode::Add: {
            if (!choice) return;
            const Status inserted = insert_mask_function(state_, preview_.mask_cursor(),
                                                         encode_mask_function(choice->function));
            if (!inserted) {
                tell_failure(QStringLiteral("ADD FUNCTION"), inserted);
                return;
            }
            set_delay();
            if (preview_.depth() > 0) cmd_previous_mask_->setEnabled(true);
            cmd_next_mask_->setEnabled(show_function());
            for (QPushButton* b : {cmd_remove_mask_, cmd_modify_func_, cmd_remove_func_})
                b->setEnabled(true);
            return;
        }
        case FunctionDialogMode::Remove: {
            preview_.step_back_one();
            if (const Status removed = remove_mask_function(state_, preview_.mask_cursor());
                !removed) {
                tell_failure(QStringLiteral("REMOVE FUNCTION"), removed);
                cmd_next_mask_->setEnabled(show_function());
                return;
            }
            if (preview_.at_terminator()) {
                cmd_next_mask_->setEnabled(false);
                if (preview_.at_list_start()) {
                    cmd_previous_mask_->setEnabled(false);
                    set_description_visible(false);
                    cmd_modify_func_->setEnabled(false);
                    cmd_remove_func_->setEnabled(false);
                    set_texts(sample_texts_[mask()], {});
                    if (const Status saved = preview_.start(sample_texts_[mask()]); !saved)
                        tell_failure(QStringLiteral("Masks"), saved);
                    show_origin_count();
                    lbl_bytes_destination_->hide();
                    return;
                }
                preview_.step_back_one();
            }
            if (preview_.depth() == 0) cmd_previous_mask_->setEnabled(false);
            cmd_next_mask_->setEnabled(show_function());
            return;
        }
    }
}

void MasksDialog::ok_clicked() {
    history_.remove();
    accept();
}

void MasksDialog::reject() {
    mask_snapshot_.restore_snapshot(state_);
    set_texts({}, {});
    history_.remove();
    QDialog::reject();
}

}  // namespace quayline
