/*
 * Builds the labels, lists, frames and option groups of dialogs, and changes how some of them
 * paint and answer keys. The make functions create a control under the given parent, name it and
 * return it. Elided labels keep their text whole and cut it only while painting. Keyboard
 * behaviour comes from event filters owned by the bar or group they serve; a filter that returns
 * true keeps the key from the control. An option group creates its buttons first and then installs
 * its arrow-key filter.
 */
#include "toolkit/dialog_controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>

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
    // Labels show names and notes from the user's files and typing; a text
    // that looks like markup is shown as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* make_value_panel(QWidget* parent, const QString& name, int min_width) {
    QLabel* panel = make_label(parent, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(min_width);
    return panel;
}

namespace {

// The cut is worked out at each paint from the current text and width, so neither a resize nor a
// new text needs extra work.
class ElidedPanel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        if (shown == text()) {
            QLabel::paintEvent(event);
            return;
        }
        // Only the frame is left to the base class; QLabel::paintEvent would draw the whole text
        // as well.
        QFrame::paintEvent(event);
        QPainter painter(this);
        style()->drawItemText(&painter, area,
                              QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), shown, foregroundRole());
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            // Qt sends this event when a tip is about to appear, so the tip is set afresh for the
            // current text and width. The conversion escapes markup, which a tool tip would
            // otherwise interpret.
            const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
            setToolTip(cut ? Qt::convertFromPlainText(text(), Qt::WhiteSpaceNoWrap) : QString());
        }
        return QLabel::event(event);
    }
};

}  // namespace

QLabel* make_elided_panel(QWidget* parent, const QString& name, int width) {
    QLabel* panel = new ElidedPanel(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedWidth(width);
    panel->setTextFormat(Qt::PlainText);
    return panel;
}

QLabel* make_elided_label(QWidget* parent, const QString& name) {
    QLabel* label = new ElidedPanel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // Ignored keeps the text's own width out of the layout's reckoning, so a long name cannot push
    // the window wider.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QComboBox* make_list(QWidget* parent, const QString& name, const QStringList& entries) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(entries);
    list->setMaxVisibleItems(16);
    return list;
}

namespace {

// Qt's scroll bars step right to left under the arrow keys, their controls
// being inverted for the wheel.
class ScrollBarKeys : public QObject {
public:
    explicit ScrollBarKeys(QAbstractSlider* bar) : QObject(bar), bar_(bar) {
        bar_->setFocusPolicy(Qt::StrongFocus);
        bar_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows on the numeric keypad carry KeypadModifier and still count; with Shift, Ctrl or
        // Alt held, the key goes on to the bar itself.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        switch (key->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                // triggerAction works on the value and takes no notice of inverted controls, so
                // Left and Up lower it by one single step.
                bar_->triggerAction(QAbstractSlider::SliderSingleStepSub);
                return true;
            case Qt::Key_Right:
            case Qt::Key_Down:
                bar_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                return true;
            case Qt::Key_PageUp:
                bar_->triggerAction(QAbstractSlider::SliderPageStepSub);
                return true;
            case Qt::Key_PageDown:
                bar_->triggerAction(QAbstractSlider::SliderPageStepAdd);
                return true;
            default:
                return false;
        }
    }

private:
    QAbstractSlider* bar_;
};

class ArrowKeyChoice : public QObject {
public:
    // The filter goes only on buttons already in the group, so the group must be filled before
    // this runs.
    explicit ArrowKeyChoice(QButtonGroup* group) : QObject(group), group_(group) {
        for (QAbstractButton* option : group_->buttons()) option->installEventFilter(this);
        // A change of the checked option, by key, mouse or code, takes the Tab stop along with it.
        connect(group_, &QButtonGroup::buttonToggled, this, &ArrowKeyChoice::set_tab_stop);
        set_tab_stop();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        int step = 0;
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
        if (step == 0) return false;
        const QList<QAbstractButton*> options = group_->buttons();
        const int at = options.indexOf(static_cast<QAbstractButton*>(watched));
        const int n = static_cast<int>(options.size());
        // Round the group as on Windows, past options that cannot be chosen.
        for (int k = 1; at >= 0 && k < n; ++k) {
            // Adding n keeps a step back in range: with four options, at 0 and step -1, the first
            // remainder is -1 in C++, and (-1 + 4) % 4 gives 3, the last option.
            QAbstractButton* next = options[((at + step * k) % n + n) % n];
            if (!next->isEnabled() || !next->isVisibleTo(next->window())) continue;
            next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            // click() makes the group emit idClicked as a mouse click does, which setChecked()
            // would not; an option already checked gets the focus alone.
            if (!next->isChecked()) next->click();
            break;
        }
        // The arrow is used up even when no other option can be chosen, so Qt's own arrow handling
        // does not run as well.
        return true;
    }

private:
    // Only the chosen option is a Tab stop, so Tab passes the group once.
    void set_tab_stop() {
        const QList<QAbstractButton*> options = group_->buttons();
        QAbstractButton* stop = group_->checkedButton();
        if (!stop && !options.isEmpty()) stop = options.first();
        for (QAbstractButton* option : options)
            option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    QButtonGroup* group_;
};

}  // namespace

void keep_place_when_hidden(QWidget* widget) {
    QSizePolicy keep = widget->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(keep);
}

void step_with_arrow_keys(QAbstractSlider* bar) { new ScrollBarKeys(bar); }

void choose_with_arrow_keys(QButtonGroup* group) { new ArrowKeyChoice(group); }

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
        // The id equals the caption's position; option() and show() look buttons up by it, and
        // idClicked reports it.
        addButton(option, i);
        layout->addWidget(option);
    }
    choose_with_arrow_keys(this);
}

void OptionGroup::show(std::optional<int> index) {
    // An exclusive group keeps one option checked; clearing all needs the
    // exclusion lifted for a moment.
    setExclusive(false);
    // Ids start at 0, so -1 matches no button and an empty index unchecks them all. setChecked
    // emits toggled signals but not idClicked, so a value shown here is not taken for the user's
    // choice.
    for (QAbstractButton* b : buttons()) b->setChecked(id(b) == index.value_or(-1));
    setExclusive(true);
}

}  // namespace quayline
