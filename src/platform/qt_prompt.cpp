#include "platform/qt_prompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

namespace quayline {

namespace {
QWidget* dialog_parent() { return QApplication::activeWindow(); }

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
    const int width = std::min(
        kWidest, QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarFurniture);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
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
    make_room_for_title(box);
    const int result = box.exec();
    if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
    return result == QMessageBox::Yes ? PromptAnswer::Yes : PromptAnswer::No;
}

QString QtPrompt::open_file_name(const QString& filter) {
    const QString name = QFileDialog::getOpenFileName(dialog_parent(), QString(), folders_.folder(),
                                                      qt_file_filter(filter));
    folders_.remember_file(name);
    return name;
}

QString QtPrompt::save_file_name(const QString& filter) {
    return save_file_name_as(filter, QString(), QString());
}

QString QtPrompt::save_file_name_as(const QString& filter, const QString& title,
                                    const QString& suggested_name) {
    QString start = folders_.folder();
    if (!suggested_name.isEmpty()) start = QDir(start).filePath(suggested_name);
    // The flows ask their own overwrite question.
    const QString name =
        QFileDialog::getSaveFileName(dialog_parent(), title, start, qt_file_filter(filter), nullptr,
                                     QFileDialog::DontConfirmOverwrite);
    folders_.remember_file(name);
    return name;
}

std::optional<QString> QtPrompt::input_text(const QString& title, const QString& label,
                                            const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(dialog_parent(), title, display_text(label),
                                               QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

}  // namespace quayline
