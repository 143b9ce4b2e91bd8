#include "toolkit/dialog_controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace quayline {

QGroupBox* make_frame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

QCheckBox* make_check_box(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel* make_label(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

QLabel* make_value_panel(QWidget* parent, const QString& name, int min_width) {
    QLabel* panel = make_label(parent, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(min_width);
    return panel;
}

QComboBox* make_list(QWidget* parent, const QString& name, const QStringList& entries) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(entries);
    list->setMaxVisibleItems(16);
    return list;
}

OptionFrame make_option_frame(QWidget* parent, const char* frame_name, const QString& caption,
                              const char* option_name, const QStringList& captions) {
    QGroupBox* frame = make_frame(parent, frame_name, caption);
    auto* layout = new QVBoxLayout(frame);
    auto* options = new OptionGroup(frame, layout, option_name, captions);
    layout->addStretch();
    return {frame, options};
}

OptionGroup::OptionGroup(QWidget* panel, QBoxLayout* layout, const char* name,
                         const QStringList& captions)
    : QButtonGroup(panel) {
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], panel);
        option->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        addButton(option, i);
        layout->addWidget(option);
    }
}

void OptionGroup::show(std::optional<int> index) {
    // An exclusive group keeps one option checked; clearing all needs the
    // exclusion lifted for a moment.
    setExclusive(false);
    for (QAbstractButton* b : buttons()) b->setChecked(id(b) == index.value_or(-1));
    setExclusive(true);
}

}  // namespace quayline
