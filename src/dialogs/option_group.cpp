#include "dialogs/option_group.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace quayline {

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
