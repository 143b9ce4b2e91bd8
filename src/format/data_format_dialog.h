#pragma once

#include <QDialog>
#include <array>

#include "base/prompt.h"
#include "core/app_state.h"
#include "format/data_format_settings.h"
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

    void accept() override;  // OK: the edits stand
    void reject() override;  // Cancel

private:
    // One list of up to eight characters: the preambles or the postambles.
    // The list shows exactly the entries the cells hold, so its count is the
    // number of entries.
    struct AmblePanel {
        Amble amble = Amble::Preambles;
        QString add_title;
        QString add_text;
        QString delete_title;
        QString delete_text;
        QListWidget* entry_list = nullptr;
        QComboBox* choice_list = nullptr;
        QPushButton* add_button = nullptr;
        QPushButton* delete_button = nullptr;
    };
    // One substitution: a character frame and a scancode frame in one place.
    struct SubstitutionSet {
        int set = 0;  // 0..2
        QGroupBox* character_frame = nullptr;
        QGroupBox* scancode_frame = nullptr;
        QComboBox* old_char_list = nullptr;
        QComboBox* new_char_list = nullptr;
        QComboBox* scancode_old_char_list = nullptr;
        QComboBox* scancode_list = nullptr;
        std::array<QRadioButton*, 4> modifier_options{};
        QPushButton* mode_button = nullptr;
    };

    QGroupBox* build_amble_panel(AmblePanel& panel, const char* panel_name, const QString& caption,
                                 const char* entry_list_name, const char* choice_list_name,
                                 const char* add_name, const char* delete_name,
                                 const char* none_name);
    QWidget* build_substitution_set(SubstitutionSet& set);
    QGroupBox* build_delay_panel();
    void load_amble_panel(AmblePanel& panel, const QList<int>& codes);
    void load_substitution_set(SubstitutionSet& set, const SubstitutionView& view);
    void show_substitution_mode(SubstitutionSet& set, bool scancode);

    void add_clicked(AmblePanel& panel);
    void delete_clicked(AmblePanel& panel);
    void none_clicked(AmblePanel& panel);
    void mode_clicked(SubstitutionSet& set);
    void mask_clicked();

    AppState& state_;
    Prompt& prompt_;
    SizedSnapshot format_snapshot_;
    bool loaded_ = false;
    AmblePanel preambles_;
    AmblePanel postambles_;
    std::array<SubstitutionSet, cells::kSubstitutionCount> substitution_sets_;
    QScrollBar* delay_scroll_bar_ = nullptr;
    QLabel* delay_panel_ = nullptr;
    QComboBox* minimum_length_list_ = nullptr;
    QCheckBox* mobile_id_check_ = nullptr;
};

}  // namespace quayline
