#pragma once

#include <QDialog>

#include "base/prompt.h"

class QListWidget;

namespace quayline {

// "Cable File Manager": turns the bitmaps of the catalogue folder into cable
// pictures (".bxx") and back.
class CableManagerDialog : public QDialog {
    Q_OBJECT
public:
    CableManagerDialog(Prompt& prompt, const QString& folder, QWidget* parent = nullptr);

private:
    void fill_lists();
    void convert(QListWidget* from, const QString& extension, const QString& title);

    Prompt& prompt_;
    QString folder_;
    QListWidget* cable_picture_list_;
    QListWidget* bitmap_list_;
};

}  // namespace quayline
