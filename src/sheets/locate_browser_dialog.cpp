#include "sheets/locate_browser_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "sheets/ini_file.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

const QString kUpdateTitle = QStringLiteral("Updating Explorer Information");

QString with_separator(const QString& folder) {
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

// The programs a browser can be: "*.EXE" files on Windows, executable files elsewhere.
QStringList program_files(const QDir& dir) {
#ifdef Q_OS_WIN
    return dir.entryList({QStringLiteral("*.EXE")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
#else
    return dir.entryList(QDir::Files | QDir::Executable, QDir::Name | QDir::IgnoreCase);
#endif
}

// The drive list's entry for a folder: "C:\\" on Windows, the one root elsewhere.
QString drive_of(const QString& folder) {
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(QDir(folder).absolutePath().left(3));
#else
    (void)folder;
    return QStringLiteral("/");
#endif
}

}  // namespace

LocateBrowserDialog::LocateBrowserDialog(const QString& locate_result,
                                         const QString& locate_exe_name,
                                         const QString& program_folder, const QString& start_folder,
                                         Prompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt), program_folder_(program_folder) {
    prepare_dialog(this, "Frm_Ask_for_Explorer", locate_result);

    Lbl_AskForExplorer0_ = new QLabel(QStringLiteral("Sorry, I can't find ") + locate_result, this);
    Lbl_AskForExplorer0_->setObjectName(QStringLiteral("Lbl_AskForExplorer0"));
    Txt_AskForExplorer_Path_ = new QLineEdit(this);
    Txt_AskForExplorer_Path_->setObjectName(QStringLiteral("Txt_AskForExplorer_Path"));
    Txt_AskForExplorer_Name_ = new QLineEdit(locate_exe_name, this);
    Txt_AskForExplorer_Name_->setObjectName(QStringLiteral("Txt_AskForExplorer_Name"));
    File_AskForExplorer_ = new QListWidget(this);
    File_AskForExplorer_->setObjectName(QStringLiteral("File_AskForExplorer"));
    Drive_AskForExplorer_ = new QComboBox(this);
    Drive_AskForExplorer_->setObjectName(QStringLiteral("Drive_AskForExplorer"));
    Dir_AskForExplorer_ = new QListWidget(this);
    Dir_AskForExplorer_->setObjectName(QStringLiteral("Dir_AskForExplorer"));
    Cmd_AskForExplorer_OK_ = make_button(this, "Cmd_AskForExplorer_OK", QStringLiteral("&Ok"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Lbl_AskForExplorer0_, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Path:"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("File Name:"), this), 1, 1);
    grid->addWidget(Txt_AskForExplorer_Path_, 2, 0);
    grid->addWidget(Txt_AskForExplorer_Name_, 2, 1);
    grid->addWidget(Dir_AskForExplorer_, 3, 0);
    grid->addWidget(File_AskForExplorer_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Drive:"), this), 4, 0);
    grid->addWidget(Drive_AskForExplorer_, 5, 0);
    grid->addWidget(Cmd_AskForExplorer_OK_, 5, 1);

    for (const QFileInfo& drive : QDir::drives())
        Drive_AskForExplorer_->addItem(QDir::toNativeSeparators(drive.absolutePath()));

    folder_ = QDir::cleanPath(QDir(start_folder).absolutePath());
    fill_lists();
    Txt_AskForExplorer_Path_->setText(with_separator(folder_));

    connect(Drive_AskForExplorer_, &QComboBox::textActivated, this,
            &LocateBrowserDialog::change_drive);
    connect(Dir_AskForExplorer_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        change_folder(QDir(folder_).absoluteFilePath(item->text()));
    });
    connect(File_AskForExplorer_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Txt_AskForExplorer_Name_->setText(item->text()); });
    connect(Cmd_AskForExplorer_OK_, &QPushButton::clicked, this, &LocateBrowserDialog::ok_clicked);
    center_on_screen(this);
}

void LocateBrowserDialog::fill_lists() {
    const QDir dir(folder_);
    Dir_AskForExplorer_->clear();
    if (!dir.isRoot()) Dir_AskForExplorer_->addItem(QStringLiteral(".."));
    Dir_AskForExplorer_->addItems(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    File_AskForExplorer_->clear();
    File_AskForExplorer_->addItems(program_files(dir));
    // The drive list follows the folder's drive.
    const int index = Drive_AskForExplorer_->findText(drive_of(folder_), Qt::MatchFixedString);
    if (index >= 0) Drive_AskForExplorer_->setCurrentIndex(index);
}

void LocateBrowserDialog::change_folder(const QString& folder) {
    folder_ = QDir::cleanPath(folder);
    fill_lists();
    Txt_AskForExplorer_Path_->setText(with_separator(folder_));
    Txt_AskForExplorer_Name_->clear();
}

void LocateBrowserDialog::change_drive(const QString& drive) {
    const QDir root(drive);
    if (!root.exists() || !root.isReadable()) {
        prompt_.beep();
        prompt_.tell(QStringLiteral("Microsoft Explorer"), QStringLiteral("Device not ready."));
        fill_lists();  // back to the drive of the folder shown
        return;
    }
    change_folder(root.absolutePath());
}

void LocateBrowserDialog::closeEvent(QCloseEvent* event) {
    if (result() != QDialog::Accepted) event->ignore();
}

void LocateBrowserDialog::ok_clicked() {
    const QString ini = QDir(program_folder_).filePath(kBrowserSettingsFile);
    Status written =
        write_ini_value(ini, kBrowserSection, kBrowserPathKey, Txt_AskForExplorer_Path_->text());
    if (written)
        written = write_ini_value(ini, kBrowserSection, kBrowserFileKey,
                                  Txt_AskForExplorer_Name_->text());
    if (!written) {
        // The reason follows the fixed text: a full disk is not cured by
        // looking for the file.
        prompt_.beep();
        prompt_.tell(kUpdateTitle, QStringLiteral("Error updating ") + kBrowserSettingsFile +
                                       QStringLiteral(" file.") + QLatin1Char('\r') +
                                       QStringLiteral("Please, check that ") +
                                       kBrowserSettingsFile +
                                       QStringLiteral(" file is in the Quayline directory.") +
                                       QLatin1Char('\r') + written.reason());
    }
    accept();
}

void DialogBrowserLocator::locate_browser(const QString& display_name, const QString& exe_name) {
    const QString start =
        QDir(kDefaultBrowserFolder).exists() ? kDefaultBrowserFolder : program_folder_;
    LocateBrowserDialog locate(display_name, exe_name, program_folder_, start, prompt_,
                               QApplication::activeWindow());
    locate.exec();
}

}  // namespace quayline
