#include "format/mask_function_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "format/char_names.h"
#include "toolkit/busy_cursor.h"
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

bool inserts(K k) { return k == K::CopyInsert || k == K::MoveInsert; }
bool inserts_at_first(K k) { return k == K::InsertChar || k == K::InsertDelay; }

// "1".."count", never past the last storable position.
QStringList positions(int count) {
    QStringList out;
    for (int p = 1; p <= std::min(count, kLastStorablePosition); ++p) out << QString::number(p);
    return out;
}

QStringList delay_entries() {
    QStringList out;
    for (int i = 0; i < kDelayEntries; ++i) out << QString::number(i * 5) + QStringLiteral(" ms.");
    return out;
}

// The entry of position p, or of position N when p is beyond the list.
int position_entry(const QComboBox* list, int p, int n) {
    const int count = list->count();
    if (p >= 1 && p <= count) return p - 1;
    return std::min(n, count) - 1;
}

QComboBox* make_list(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMaxVisibleItems(16);
    c->setMinimumContentsLength(16);
    return c;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

}  // namespace

MaskFunctionDialog::MaskFunctionDialog(const FunctionDialogInput& input, QWidget* parent)
    : QDialog(parent), input_(input) {
    BusyCursor busy;
    prepare_dialog(this, "frm_functions", dialog_caption(input.mode));
    auto* grid = new QGridLayout(this);
    grid->addWidget(make_label(this, "lbl_func_function", QStringLiteral("Function:")), 0, 0);
    cmb_func_function_ = make_list(this, "cmb_func_function");
    grid->addWidget(cmb_func_function_, 0, 1, 1, 2);
    lbl_func_origin_ = make_label(this, "lbl_func_origin", QStringLiteral("Origin:"));
    grid->addWidget(lbl_func_origin_, 1, 0);
    cmb_func_origin_ = make_list(this, "cmb_func_origin");
    grid->addWidget(cmb_func_origin_, 1, 1, 1, 2);
    lbl_func_destination_ =
        make_label(this, "lbl_func_destination", QStringLiteral("Destination:"));
    grid->addWidget(lbl_func_destination_, 2, 0);
    cmb_func_destination_ = make_list(this, "cmb_func_destination");
    grid->addWidget(cmb_func_destination_, 2, 1, 1, 2);
    auto* ok = make_button(this, "cmd_ok_functions", QStringLiteral("&Ok"));
    ok->setDefault(true);
    auto* cancel = make_button(this, "cmd_cancel_functions", QStringLiteral("&Cancel"));
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmb_func_function_, &QComboBox::activated, this, &MaskFunctionDialog::kind_clicked);

    if (input.mode == FunctionDialogMode::Remove) {
        // The lists only show what is to be removed.
        cmb_func_function_->setEnabled(false);
        cmb_func_origin_->setEnabled(false);
        cmb_func_destination_->setEnabled(false);
    }
    cmb_func_function_->addItems(function_captions());
    cmb_func_function_->setCurrentIndex(-1);
    if (input.on_display) {
        build_lists(input.on_display->kind);
        cmb_func_function_->setCurrentIndex(static_cast<int>(input.on_display->kind));
        preselect(*input.on_display);
    }
    loaded_ = true;
    center_on_screen(this);
}

void MaskFunctionDialog::build_lists(MaskFunctionKind kind) {
    const int n = input_.reference_length;
    cmb_func_origin_->clear();
    cmb_func_destination_->clear();
    lbl_func_destination_->setVisible(kind != K::DeleteChar);
    cmb_func_destination_->setVisible(kind != K::DeleteChar);
    QString origin = QStringLiteral("Origin :");
    QString destination = QStringLiteral("Destination :");
    cmb_func_origin_->addItems(positions(inserts_at_first(kind) ? n + 1 : n));
    switch (kind) {
        case K::InsertChar:
            origin = QStringLiteral("Destination :");
            destination = QStringLiteral("Char. to insert :");
            cmb_func_destination_->addItems(new_char_name_list());
            break;
        case K::InsertDelay:
            origin = QStringLiteral("Destination :");
            destination = QStringLiteral("DELAY to insert :");
            cmb_func_destination_->addItems(delay_entries());
            break;
        case K::SwapChars:
            origin = QStringLiteral("Pos. 1st char.:");
            destination = QStringLiteral("Pos. 2nd char.:");
            cmb_func_destination_->addItems(positions(n));
            break;
        case K::DeleteChar:
            break;
        default:
            cmb_func_destination_->addItems(positions(inserts(kind) ? n + 1 : n));
            break;
    }
    lbl_func_origin_->setText(origin);
    lbl_func_destination_->setText(destination);
}

void MaskFunctionDialog::preselect(const MaskFunction& shown) {
    const int n = input_.reference_length;
    cmb_func_origin_->setCurrentIndex(position_entry(cmb_func_origin_, shown.origin, n));
    switch (shown.kind) {
        case K::DeleteChar:
            break;
        case K::InsertChar:
            cmb_func_destination_->setCurrentIndex(
                char_index_of_code(shown.destination).value_or(-1));
            break;
        case K::InsertDelay:
            cmb_func_destination_->setCurrentIndex(
                input_.delay_cell < kDelayEntries ? input_.delay_cell : -1);
            break;
        default:
            cmb_func_destination_->setCurrentIndex(
                position_entry(cmb_func_destination_, shown.destination, n));
            break;
    }
}

void MaskFunctionDialog::kind_clicked(int index) {
    if (!loaded_ || index < 0) return;
    const auto kind = static_cast<K>(index);
    build_lists(kind);
    cmb_func_origin_->setCurrentIndex(cmb_func_origin_->count() > 0 ? 0 : -1);
    if (kind == K::InsertDelay)
        cmb_func_destination_->setCurrentIndex(input_.delay_cell < kDelayEntries ? input_.delay_cell
                                                                                 : -1);
    else
        cmb_func_destination_->setCurrentIndex(cmb_func_destination_->count() > 0 ? 0 : -1);
}

std::optional<FunctionChoice> MaskFunctionDialog::choice() const {
    const int kind_index = cmb_func_function_->currentIndex();
    if (kind_index < 0) return std::nullopt;
    // An unset list gives its first entry: position 1, no character.
    const int origin = std::max(cmb_func_origin_->currentIndex(), 0);
    const int destination = std::max(cmb_func_destination_->currentIndex(), 0);
    FunctionChoice c;
    c.function.kind = static_cast<K>(kind_index);
    c.function.origin = origin + 1;
    switch (c.function.kind) {
        case K::DeleteChar:
            c.function.destination = 0;
            break;
        case K::InsertChar:
            c.function.destination = char_code_of_index(destination);
            break;
        case K::InsertDelay:
            c.function.destination = kDelayMark;
            // A delay the list cannot show stays as it is.
            if (cmb_func_destination_->currentIndex() >= 0)
                c.delay = cmb_func_destination_->currentIndex();
            break;
        default:
            c.function.destination = destination + 1;
            break;
    }
    return c;
}

}  // namespace quayline
