#include "format/mask_function_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/memory_map.h"
#include "format/char_names.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

using K = MaskFunctionKind;

constexpr int kDelayEntries = 52;  // 0 ms. to 255 ms.

QString dialog_caption(FunctionDialogMode mode) {
    switch (mode) {
        case FunctionDialogMode::Modify:
            return QStringLiteral("MODIFY FUNCTION");
        case FunctionDialogMode::Add:
            return QStringLiteral("ADD FUNCTION");
        case FunctionDialogMode::Remove:
            return QStringLiteral("REMOVE FUNCTION");
    }
    return {};
}

bool inserts(K kind) { return kind == K::CopyInsert || kind == K::MoveInsert; }
bool inserts_at_first(K kind) { return kind == K::InsertChar || kind == K::InsertDelay; }

// "1".."count", never past the last storable position.
QStringList positions(int count) {
    QStringList entries;
    for (int position = 1; position <= std::min(count, kLastStorablePosition); ++position)
        entries << QString::number(position);
    return entries;
}

QStringList delay_entries() {
    QStringList entries;
    for (int step = 0; step < kDelayEntries; ++step)
        entries << QString::number(step * cells::kDelayStepMs) + QStringLiteral(" ms.");
    return entries;
}

// The entry of `position`, or of the text's last position when it is beyond
// the list.
int position_entry(const QComboBox* list, int position, int text_length) {
    const int count = list->count();
    if (position >= 1 && position <= count) return position - 1;
    return std::min(text_length, count) - 1;
}

// A list of operands, wide enough for the longest key name.
QComboBox* make_operand_list(QWidget* parent, const char* name) {
    QComboBox* list = make_list(parent, QLatin1String(name));
    list->setMinimumContentsLength(16);
    return list;
}

}  // namespace

MaskFunctionDialog::MaskFunctionDialog(const FunctionDialogInput& input, QWidget* parent)
    : QDialog(parent), input_(input) {
    BusyCursor busy;
    prepare_dialog(this, "frm_functions", dialog_caption(input.mode));
    auto* grid = new QGridLayout(this);
    grid->addWidget(
        make_label(this, QStringLiteral("lbl_func_function"), QStringLiteral("Function:")), 0, 0);
    kind_list_ = make_list(this, QStringLiteral("cmb_func_function"));
    grid->addWidget(kind_list_, 0, 1, 1, 2);
    origin_label_ = make_label(this, QStringLiteral("lbl_func_origin"), QStringLiteral("Origin:"));
    grid->addWidget(origin_label_, 1, 0);
    origin_list_ = make_operand_list(this, "cmb_func_origin");
    grid->addWidget(origin_list_, 1, 1, 1, 2);
    destination_label_ =
        make_label(this, QStringLiteral("lbl_func_destination"), QStringLiteral("Destination:"));
    grid->addWidget(destination_label_, 2, 0);
    destination_list_ = make_operand_list(this, "cmb_func_destination");
    grid->addWidget(destination_list_, 2, 1, 1, 2);
    auto* ok = make_button(this, "cmd_ok_functions", QStringLiteral("&Ok"));
    ok->setDefault(true);
    auto* cancel = make_button(this, "cmd_cancel_functions", QStringLiteral("&Cancel"));
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(kind_list_, &QComboBox::activated, this, &MaskFunctionDialog::kind_clicked);

    if (input.mode == FunctionDialogMode::Remove) {
        // The lists only show what is to be removed.
        kind_list_->setEnabled(false);
        origin_list_->setEnabled(false);
        destination_list_->setEnabled(false);
    }
    kind_list_->addItems(function_captions());
    kind_list_->setCurrentIndex(-1);
    if (input.on_display) {
        build_lists(input.on_display->kind);
        kind_list_->setCurrentIndex(static_cast<int>(input.on_display->kind));
        preselect(*input.on_display);
    }
    loaded_ = true;
    center_on_screen(this);
}

void MaskFunctionDialog::build_lists(MaskFunctionKind kind) {
    const int text_length = input_.reference_length;
    origin_list_->clear();
    destination_list_->clear();
    destination_label_->setVisible(kind != K::DeleteChar);
    destination_list_->setVisible(kind != K::DeleteChar);
    QString origin_caption = QStringLiteral("Origin :");
    QString destination_caption = QStringLiteral("Destination :");
    origin_list_->addItems(positions(inserts_at_first(kind) ? text_length + 1 : text_length));
    switch (kind) {
        case K::InsertChar:
            origin_caption = QStringLiteral("Destination :");
            destination_caption = QStringLiteral("Char. to insert :");
            destination_list_->addItems(new_char_name_list());
            break;
        case K::InsertDelay:
            origin_caption = QStringLiteral("Destination :");
            destination_caption = QStringLiteral("DELAY to insert :");
            destination_list_->addItems(delay_entries());
            break;
        case K::SwapChars:
            origin_caption = QStringLiteral("Pos. 1st char.:");
            destination_caption = QStringLiteral("Pos. 2nd char.:");
            destination_list_->addItems(positions(text_length));
            break;
        case K::DeleteChar:
            break;
        default:
            destination_list_->addItems(positions(inserts(kind) ? text_length + 1 : text_length));
            break;
    }
    origin_label_->setText(origin_caption);
    destination_label_->setText(destination_caption);
}

void MaskFunctionDialog::preselect(const MaskFunction& shown) {
    const int text_length = input_.reference_length;
    origin_list_->setCurrentIndex(position_entry(origin_list_, shown.origin, text_length));
    switch (shown.kind) {
        case K::DeleteChar:
            break;
        case K::InsertChar:
            destination_list_->setCurrentIndex(char_index_of_code(shown.destination).value_or(-1));
            break;
        case K::InsertDelay:
            destination_list_->setCurrentIndex(input_.delay_cell < kDelayEntries ? input_.delay_cell
                                                                                 : -1);
            break;
        default:
            destination_list_->setCurrentIndex(
                position_entry(destination_list_, shown.destination, text_length));
            break;
    }
}

void MaskFunctionDialog::kind_clicked(int index) {
    if (!loaded_ || index < 0) return;
    const auto kind = static_cast<K>(index);
    build_lists(kind);
    origin_list_->setCurrentIndex(origin_list_->count() > 0 ? 0 : -1);
    if (kind == K::InsertDelay)
        destination_list_->setCurrentIndex(input_.delay_cell < kDelayEntries ? input_.delay_cell
                                                                             : -1);
    else
        destination_list_->setCurrentIndex(destination_list_->count() > 0 ? 0 : -1);
}

std::optional<FunctionChoice> MaskFunctionDialog::choice() const {
    const int kind_index = kind_list_->currentIndex();
    if (kind_index < 0) return std::nullopt;
    // An unset list gives its first entry: position 1, no character.
    const int origin = std::max(origin_list_->currentIndex(), 0);
    const int destination = std::max(destination_list_->currentIndex(), 0);
    FunctionChoice chosen;
    chosen.function.kind = static_cast<K>(kind_index);
    chosen.function.origin = origin + 1;
    switch (chosen.function.kind) {
        case K::DeleteChar:
            chosen.function.destination = 0;
            break;
        case K::InsertChar:
            chosen.function.destination = char_code_of_index(destination);
            break;
        case K::InsertDelay:
            chosen.function.destination = cells::kMaskDelayMarker;
            // A delay the list cannot show stays as it is.
            if (destination_list_->currentIndex() >= 0)
                chosen.delay = destination_list_->currentIndex();
            break;
        default:
            chosen.function.destination = destination + 1;
            break;
    }
    return chosen;
}

}  // namespace quayline
