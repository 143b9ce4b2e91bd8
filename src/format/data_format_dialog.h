#pragma once

#include <QDialog>
#include <array>

#include "base/prompt.h"
#include "core/app_state.h"
#include "format/sized_snapshot.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace quayline {

// The data format dialog `frm_format`: preambles and postambles, the three
// substitutions, the inter-character delay, the minimum length, the mobile
// unit's identifier, and the way into the Masks dialog. Every control writes
// its cell at once; Cancel puts back the cells and cfg_size of the opening.
class DataFormatDialog : public QDialog {
    Q_OBJECT
public:
    DataFormatDialog(AppState& state, Prompt& prompt, QWidget* parent = nullptr);

    void reject() override;  // Cancel

private:
    // One list of up to eight characters: the preambles or the postambles.
    struct AmblePanel {
        int first_cell = 0;
        int count = 0;
        QString add_title;
        QString add_text;
        QString delete_title;
        QString delete_text;
        QListWidget* list = nullptr;
        QComboBox* select = nullptr;
        QPushButton* add = nullptr;
        QPushButton* remove_one = nullptr;
    };
    // One substitution: a character frame and a scancode frame in one place.
    struct SubstitutionSet {
        int number = 1;
        int old_cell = 0;
        int new_cell = 0;
        QGroupBox* char_frame = nullptr;
        QGroupBox* scan_frame = nullptr;
        QComboBox* charold = nullptr;
        QComboBox* charnew = nullptr;
        QComboBox* scan_charold = nullptr;
        QComboBox* scan_charnew = nullptr;
        std::array<QRadioButton*, 4> modifiers{};
        QPushButton* toggle = nullptr;
    };

    QGroupBox* build_amble_panel(AmblePanel& p, const char* panel, const QString& caption,
                                 const char* list, const char* select, const char* add,
                                 const char* remove_one, const char* remove_all);
    QWidget* build_substitution_set(SubstitutionSet& s);
    QGroupBox* build_delay_panel();
    void load_amble_panel(AmblePanel& p);
    void load_substitution_set(SubstitutionSet& s);
    void show_substitution_mode(SubstitutionSet& s, bool scancode);

    void add_clicked(AmblePanel& p);
    void delete_clicked(AmblePanel& p);
    void none_clicked(AmblePanel& p);
    void toggle_clicked(SubstitutionSet& s);
    void mask_clicked();

    AppState& state_;
    Prompt& prompt_;
    SizedSnapshot format_snapshot_;
    bool loaded_ = false;
    AmblePanel preambles_;
    AmblePanel postambles_;
    std::array<SubstitutionSet, 3> sets_;
    QScrollBar* hs_interdelay_ = nullptr;
    QLabel* p3d_interdelay_ = nullptr;
    QComboBox* cmb_min_len_ = nullptr;
    QCheckBox* chk3d_MobilID_ = nullptr;
};

}  // namespace quayline
