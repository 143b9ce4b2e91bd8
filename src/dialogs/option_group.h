#pragma once

#include <QButtonGroup>
#include <QString>
#include <optional>

class QBoxLayout;
class QWidget;

namespace quayline {

// An option group bound to a cell: options numbered 0..n-1 whose object
// names are `name` followed by "_" and the number ("op3d_baud_2").
// idClicked reports the user's choice; show() changes no cell.
class OptionGroup : public QButtonGroup {
    Q_OBJECT
public:
    OptionGroup(QWidget* panel, QBoxLayout* layout, const char* name, const QStringList& captions);

    // Checks option `index`, or none at all.
    void show(std::optional<int> index);
    QAbstractButton* option(int index) const { return button(index); }
};

}  // namespace quayline
