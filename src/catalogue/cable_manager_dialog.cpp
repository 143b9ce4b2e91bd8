/*
 * Lists the .bmp and .bxx files of one folder side by side and converts the selected one to the
 * other format in the same folder. Both buttons lead to convert(), which differs between them in
 * the source list, the new extension and the message title. It checks the selection, asks before
 * replacing a file, writes the new one and then refills both lists from the disk, so they show
 * what is really there.
 */
#include "catalogue/cable_manager_dialog.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "catalogue/cable_index.h"
#include "catalogue/cable_picture.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

// Names are shown in lower case; the item keeps the file's own name.
void fill(QListWidget* list, const QString& folder, const QString& pattern) {
    list->clear();
    // QDir matches name patterns without regard to case by default, so "*.bmp" lists "LOGO.BMP" as
    // well.
    for (const QString& name : QDir(folder).entryList({pattern}, QDir::Files, QDir::Name)) {
        auto* item = new QListWidgetItem(name.toLower(), list);
        item->setData(Qt::UserRole, name);
    }
    // Sorts again by the lower-case text shown, as the directory order was that of the original
    // names.
    list->sortItems();
}

QListWidget* titled_list(QGridLayout* grid, int column, const char* name, const QString& title,
                         QWidget* parent) {
    grid->addWidget(make_label(parent, QString(), title), 0, column);
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    grid->addWidget(list, 1, column);
    return list;
}

}  // namespace

// The prompt is held by reference and must outlive the dialog.
CableManagerDialog::CableManagerDialog(Prompt& prompt, const QString& folder, QWidget* parent)
    : QDialog(parent), prompt_(prompt), folder_(folder) {
    BusyCursor busy;
    prepare_dialog(this, "frm_cable_manager", QStringLiteral("Cable File Manager"));
    auto* grid = new QGridLayout(this);
    bitmap_list_ = titled_list(grid, 0, "lst_bmps", QStringLiteral("*.bmp List"), this);
    cable_picture_list_ = titled_list(grid, 1, "lst_bxxs", QStringLiteral("*.bxx List"), this);
    auto* to_bxx = make_button(this, "cmd_to_bxx", QStringLiteral("Convert to .bxx"));
    auto* to_bmp = make_button(this, "cmd_to_bmp", QStringLiteral("&Convert to .bmp"));
    auto* ok = make_button(this, "cmd_ok_bmp_manager", QStringLiteral("&OK"));
    grid->addWidget(to_bxx, 2, 0);
    grid->addWidget(to_bmp, 2, 1);
    grid->addWidget(ok, 3, 1, Qt::AlignRight);
    connect(to_bxx, &QPushButton::clicked, this, [this] {
        convert(bitmap_list_, QStringLiteral(".bxx"), QStringLiteral(".bxx file conversion"));
    });
    connect(to_bmp, &QPushButton::clicked, this, [this] {
        convert(cable_picture_list_, QStringLiteral(".bmp"),
                QStringLiteral(".bmp file conversion"));
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    fill_lists();
    center_on_screen(this);
}

void CableManagerDialog::fill_lists() {
    fill(cable_picture_list_, folder_, QStringLiteral("*.bxx"));
    fill(bitmap_list_, folder_, QStringLiteral("*.bmp"));
}

void CableManagerDialog::convert(QListWidget* from, const QString& extension,
                                 const QString& title) {
    const QListWidgetItem* item = from->currentItem();
    // A list can have a current item that is not selected, for instance after it merely gained the
    // focus, so both are tested.
    if (!item || !item->isSelected()) {
        prompt_.beep();
        prompt_.tell(title, QStringLiteral("A file must be selected !"), PromptIcon::Error);
        return;
    }
    // Built from the lower-case text and cut at the first dot: "LOGO.Rev2.BMP" gives "logo.bxx".
    // Names that share the part before that dot share a target, and the question below then comes
    // up.
    const QString target = with_extension(item->text(), extension);
    const QDir dir(folder_);
    // May differ from `target` in case: with "LOGO.BXX" on a case-sensitive disk, "logo.bxx" is
    // written beside it and the old file is removed afterwards. If the conversion fails, that old
    // file is left alone.
    const QString existing = find_file_ignoring_case(folder_, target);
    if (!existing.isEmpty()) {
        prompt_.beep();
        if (!prompt_.ask_yes_no(title, target + QStringLiteral(" already exists.Overwrite ?"),
                                PromptIcon::Question))
            return;
    }
    // The source is opened by the name kept in the item, since the lower-case text may name no
    // file on a case-sensitive disk.
    if (Status converted = convert_cable_picture(dir.filePath(item->data(Qt::UserRole).toString()),
                                                 dir.filePath(target));
        !converted) {
        prompt_.beep();
        prompt_.tell(title,
                     target + QStringLiteral(" could not be written.\r") + converted.reason(),
                     PromptIcon::Error);
        fill_lists();
        return;
    }
    // The old file goes only once the new one is whole; same name, already replaced.
    if (!existing.isEmpty() && existing != dir.filePath(target)) QFile::remove(existing);
    // Clearing the lists deletes their items, so `item` must not be used from here on; the message
    // needs just `target`, which is a string of its own.
    fill_lists();
    prompt_.beep();
    prompt_.tell(title, target + QStringLiteral(" already generated"), PromptIcon::Information);
}

}  // namespace quayline
