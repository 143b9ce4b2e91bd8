/*
 * Lets the user browse drives and folders for the browser's program and stores the choice as two
 * settings. The current folder is the shared state: moving to another folder or drive changes it,
 * refills the lists from it and shows it in the path field. Ok writes the two text fields, not the
 * list selections, and closes the dialog. The locator at the end picks the start folder and runs
 * the dialog until then.
 */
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
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

#ifdef Q_OS_WIN
const QString kUpdateTitle = QStringLiteral("Updating Explorer Information");
const QString kDriveTitle = QStringLiteral("Microsoft Explorer");
#else
const QString kUpdateTitle = QStringLiteral("Updating the web browser Information");
const QString kDriveTitle = QStringLiteral("the web browser");
#endif

// The stored path is later joined directly to the file name, so it must end in a separator. On
// Windows "C:/Web" becomes "C:\Web\"; a root that already ends in one is left alone.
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
    // "C:/Web/bin" is cut to "C:/" and becomes "C:\", the same form in which the constructor adds
    // the drives, so that findText can match it.
    return QDir::toNativeSeparators(QDir(folder).absolutePath().left(3));
#else
    (void)folder;
    return QStringLiteral("/");
#endif
}

}  // namespace

// The drives are added before the lists are first filled, because filling them also selects the
// drive. The signals are connected last, once every widget they use exists and is filled.
LocateBrowserDialog::LocateBrowserDialog(const QString& locate_result,
                                         const QString& locate_exe_name,
                                         const QString& program_folder, const QString& start_folder,
                                         Prompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt), program_folder_(program_folder) {
    prepare_dialog(this, "locate_browser_dialog", locate_result);

    not_found_label_ = make_label(this, QStringLiteral("not_found_label"),
                                  QStringLiteral("Sorry, I can't find ") + locate_result);
    path_text_ = new QLineEdit(this);
    path_text_->setObjectName(QStringLiteral("path_text"));
    file_name_text_ = new QLineEdit(locate_exe_name, this);
    file_name_text_->setObjectName(QStringLiteral("file_name_text"));
    file_list_ = new QListWidget(this);
    file_list_->setObjectName(QStringLiteral("file_list"));
    drive_list_ = new QComboBox(this);
    drive_list_->setObjectName(QStringLiteral("drive_list"));
    folder_list_ = new QListWidget(this);
    folder_list_->setObjectName(QStringLiteral("folder_list"));
    ok_button_ = make_button(this, "ok_button", QStringLiteral("&Ok"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(not_found_label_, 0, 0, 1, 2);
    grid->addWidget(make_label(this, QString(), QStringLiteral("Path:")), 1, 0);
    grid->addWidget(make_label(this, QString(), QStringLiteral("File Name:")), 1, 1);
    grid->addWidget(path_text_, 2, 0);
    grid->addWidget(file_name_text_, 2, 1);
    grid->addWidget(folder_list_, 3, 0);
    grid->addWidget(file_list_, 3, 1);
    grid->addWidget(make_label(this, QString(), QStringLiteral("Drive:")), 4, 0);
    grid->addWidget(drive_list_, 5, 0);
    grid->addWidget(ok_button_, 5, 1);
    // Tab reads the window as the eye does: row by row, left to right.
    setTabOrder(path_text_, file_name_text_);
    // Each call puts its second widget right after its first, so the pairs have to run in this
    // order to form one chain.
    setTabOrder(file_name_text_, folder_list_);
    setTabOrder(folder_list_, file_list_);
    setTabOrder(file_list_, drive_list_);
    setTabOrder(drive_list_, ok_button_);

    for (const QFileInfo& drive : QDir::drives())
        drive_list_->addItem(QDir::toNativeSeparators(drive.absolutePath()));

    // Kept absolute and clean, as the drive lookup and the step to ".." build on it. The start is
    // set here rather than through change_folder, which would clear the file name just filled in.
    folder_ = QDir::cleanPath(QDir(start_folder).absolutePath());
    fill_lists();
    path_text_->setText(with_separator(folder_));

    // textActivated comes only from the user's choice, so the setCurrentIndex in fill_lists does
    // not lead back into change_drive.
    connect(drive_list_, &QComboBox::textActivated, this, &LocateBrowserDialog::change_drive);
    connect(folder_list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // For ".." in "/a/b" this passes "/a/b/..", which change_folder cleans to "/a". The path
        // is a string of its own, so it stays valid when refilling the list deletes the item.
        change_folder(QDir(folder_).absoluteFilePath(item->text()));
    });
    // A click only copies the name into the field; the user can still edit it, and nothing is
    // stored before Ok.
    connect(file_list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { file_name_text_->setText(item->text()); });
    connect(ok_button_, &QPushButton::clicked, this, &LocateBrowserDialog::ok_clicked);
    center_on_screen(this);
}

// Rebuilds both lists from folder_ and leaves the text fields alone, so it can also be used just
// to bring the drive list back in step.
void LocateBrowserDialog::fill_lists() {
    const QDir dir(folder_);
    folder_list_->clear();
    // A root has no parent, so it gets no ".." entry.
    if (!dir.isRoot()) folder_list_->addItem(QStringLiteral(".."));
    folder_list_->addItems(
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    file_list_->clear();
    file_list_->addItems(program_files(dir));
    // The drive list follows the folder's drive.
    const int index = drive_list_->findText(drive_of(folder_), Qt::MatchFixedString);
    // A folder whose drive is not in the list leaves the selection as it is.
    if (index >= 0) drive_list_->setCurrentIndex(index);
}

void LocateBrowserDialog::change_folder(const QString& folder) {
    folder_ = QDir::cleanPath(folder);
    fill_lists();
    path_text_->setText(with_separator(folder_));
    // The old name belonged to the folder just left, so a file has to be picked or typed again.
    file_name_text_->clear();
}

void LocateBrowserDialog::change_drive(const QString& drive) {
    const QDir root(drive);
    // Checked before folder_ changes, so a drive that is not ready leaves the current folder and
    // both text fields as they were.
    if (!root.exists() || !root.isReadable()) {
        prompt_.beep();
        prompt_.tell(kDriveTitle, QStringLiteral("Device not ready."));
        fill_lists();  // back to the drive of the folder shown
        return;
    }
    change_folder(root.absolutePath());
}

void LocateBrowserDialog::closeEvent(QCloseEvent* event) {
    // The result becomes Accepted through accept(), which ok_clicked calls. Until then a request
    // to close is ignored, in line with the empty reject().
    if (result() != QDialog::Accepted) event->ignore();
}

// Stores the fields exactly as they read, including text typed by hand. The file name is written
// only when the path went in, and the first failure is the one reported.
void LocateBrowserDialog::ok_clicked() {
    const QString ini = QDir(program_folder_).filePath(kBrowserSettingsFile);
    Status written = write_ini_value(ini, kBrowserSection, kBrowserPathKey, path_text_->text());
    if (written)
        written = write_ini_value(ini, kBrowserSection, kBrowserFileKey, file_name_text_->text());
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
    // Closes after a failed update too. With no Cancel, staying open would hold the user here for
    // as long as the settings file could not be written.
    accept();
}

void DialogBrowserLocator::locate_browser(const QString& display_name, const QString& exe_name) {
    const QString start =
        QDir(kDefaultBrowserFolder).exists() ? kDefaultBrowserFolder : program_folder_;
    // The active window becomes the parent; when there is none, the dialog stands on its own.
    LocateBrowserDialog locate(display_name, exe_name, program_folder_, start, prompt_,
                               QApplication::activeWindow());
    // Blocks until Ok. The return value is not needed, as the answer is in the settings file and
    // the caller has to read it from there.
    locate.exec();
}

}  // namespace quayline
