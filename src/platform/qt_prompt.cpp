/*
 * Asks the user through modal Qt dialogs and turns each outcome into the plain values a caller of
 * Prompt gets. Each dialog takes the active window as its parent, is centred through it and runs
 * in exec(), so the caller waits until it closes. File dialogs start in the folder held by the
 * shared FolderMemory and report the chosen file back to it. Message texts and input labels get
 * uniform line ends and are drawn as plain text.
 */
#include "platform/qt_prompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

#include "toolkit/dialog_frame.h"
#include "toolkit/focus_return.h"

namespace quayline {

namespace {
// Null when no window of the program is active; the dialog then has no parent.
QWidget* dialog_parent() { return QApplication::activeWindow(); }

// The chosen file, or an empty name when the user cancelled. The dialog opens
// in the middle of the window that asked, whichever window that is.
QString chosen_file(QFileDialog& dialog) {
    center_on_parent(&dialog, dialog.parentWidget());
    const FocusReturn focus_back;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QMessageBox::Icon to_qt(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Error:
            return QMessageBox::Critical;
        case PromptIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

// Takes the parts in pairs: "Text|*.txt|All|*.*" becomes "Text (*.txt);;All (*.*)". A description
// that already contains "(*.txt)" is kept as it is, so the pattern is not shown twice. A last part
// without a partner is dropped.
QString qt_file_filter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        out << (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))
                    ? description
                    : description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

QString display_text(const QString& text) {
    QString out = text;
    // CR LF goes first: replacing lone CRs before it would turn each CR LF into two line feeds.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

void make_room_for_title(QMessageBox& box) {
    // The title bar also holds the window's icon and its buttons; its font
    // is the window manager's, taken here as the box's own in bold.
    constexpr int kTitleBarFurniture = 140;
    constexpr int kWidest = 640;
    QFont bold = box.font();
    bold.setBold(true);
    // A title 200 pixels wide asks for 340; one of 600 would need 740 and is held at 640.
    const int width = std::min(
        kWidest, QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarFurniture);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // An empty item of no height in a new last row, spanning every column, forces the width
    // without moving the box's contents. The layout takes ownership of it.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void QtPrompt::beep() { QApplication::beep(); }

PromptAnswer QtPrompt::message(const QString& title, const QString& text, PromptIcon icon,
                               PromptButtons buttons) {
    QMessageBox box(
        to_qt(icon), title, display_text(text),
        buttons == PromptButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        dialog_parent());
    // Names of files, terminals and sheets reach the texts as the user typed
    // them: shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    make_room_for_title(box);
    center_on_parent(&box, box.parentWidget());
    const FocusReturn focus_back;
    const int result = box.exec();
    // An Ok box answers Ok however it was closed; a Yes/No box counts anything but the Yes button
    // as No.
    if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
    return result == QMessageBox::Yes ? PromptAnswer::Yes : PromptAnswer::No;
}

QString QtPrompt::open_file_name(const QString& filter) {
    QFileDialog dialog(dialog_parent(), QString(), folders_.folder(), qt_file_filter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString name = chosen_file(dialog);
    // A cancelled dialog gives an empty name, which remember_file() ignores, so the old folder
    // stays.
    folders_.remember_file(name);
    return name;
}

QString QtPrompt::save_file_name(const QString& filter) {
    return save_file_name_as(filter, QString(), QString());
}

QString QtPrompt::save_file_name_as(const QString& filter, const QString& title,
                                    const QString& suggested_name) {
    QString start = folders_.folder();
    // The suggested name is joined to the folder, so the dialog opens there with the name filled
    // in.
    if (!suggested_name.isEmpty()) start = QDir(start).filePath(suggested_name);
    QFileDialog dialog(dialog_parent(), title, start, qt_file_filter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The flows ask their own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString name = chosen_file(dialog);
    folders_.remember_file(name);
    return name;
}

std::optional<QString> QtPrompt::input_text(const QString& title, const QString& label,
                                            const QString& initial) {
    QInputDialog dialog(dialog_parent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(display_text(label));
    dialog.setTextValue(initial);
    // Must follow setLabelText(), since the search finds only labels that already exist.
    for (QLabel* shown : dialog.findChildren<QLabel*>()) shown->setTextFormat(Qt::PlainText);
    center_on_parent(&dialog, dialog.parentWidget());
    const FocusReturn focus_back;
    // No value means cancelled; accepting an empty field returns an empty string instead.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace quayline
