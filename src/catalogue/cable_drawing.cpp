/*
 * Lays out and paints a cable sheet in fixed pixel coordinates. The constructor places the
 * pictures and pin labels once, and paintEvent() strokes the title box, the wires and the joint
 * dots, worked out again at each paint. Labels and wires take their heights from the same row
 * functions, so they stay level with each other. nets() gives each wire its column, and both
 * wiring_lines() and joint_marks() start from it, so the dots fall on the lines.
 */
#include "catalogue/cable_drawing.h"

#include <QLabel>
#include <QPainter>

#include "toolkit/dialog_controls.h"

namespace quayline {

namespace {

constexpr int kWidth = 760, kHeight = 450;
constexpr int kPictureW = 160, kPictureH = 120;
constexpr int kLabelW = 110, kLabelH = 16;
// Rows of the pin labels: their left edge and the middle of the first row.
constexpr int kSideLabelX = 190, kKeyboardTop = 103, kSystemTop = 303, kSideStep = 20;
constexpr int kBaseLabelX = 460, kBaseTop = 194, kBaseStep = 20;
constexpr int kSideWireStart = kSideLabelX + kLabelW;  // wires leave the labels' right ends
constexpr int kBaseWireEnd = kBaseLabelX;              // and reach the base labels' left ends

// Keyboard rows run from y 103 to 203, system rows from 303 to 403 and base rows from 194 to 334.
// With a step of 20 throughout and base rows offset by 11, a base row is never level with a side
// row, so each wire has a vertical run.
int keyboard_y(int row) { return kKeyboardTop + row * kSideStep; }
int system_y(int row) { return kSystemTop + row * kSideStep; }
int base_y(int row) { return kBaseTop + row * kBaseStep; }

// Each wire runs from its side rows to its own column, along it, then to
// its base row; the columns are placed so that few wires cross.
constexpr int kColumns[] = {332, 320, 368, 380, 344, 356, 392, 404};

// `wire` points into the static list behind cable_wiring(), so a Net stays valid after nets()
// returns.
struct Net {
    int column;
    const CableWire* wire;
};

QList<Net> nets() {
    QList<Net> all;
    const QList<CableWire>& wires = cable_wiring();
    // Wires and columns are matched by position: a wire added to cable_wiring() needs an entry in
    // kColumns, and reordering either list moves the wires.
    for (int i = 0; i < wires.size(); ++i) all.append({kColumns[i], &wires[i]});
    return all;
}

// A label at a fixed place of the drawing.
QLabel* place_label(QWidget* parent, const QString& name, QRect place, Qt::Alignment align) {
    QLabel* label = make_label(parent, name);
    label->setGeometry(place);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QLabel* place_picture(QWidget* parent, const char* name, QPoint at) {
    QLabel* picture = place_label(parent, QLatin1String(name),
                                  QRect(at, QSize(kPictureW, kPictureH)), Qt::AlignHCenter);
    picture->setScaledContents(false);
    return picture;
}

}  // namespace

QRect CableDrawing::title_box() { return {10, 8, kWidth - 20, 64}; }

// The ground wire shows all the parts: keyboard rows 2 and 5 (y 143 and 203) and system row 2 (y
// 343) run from x 300 to column 344, the column is drawn from 143 to 343, and base row 4 (y 274)
// leaves it for x 460.
QList<QLineF> CableDrawing::wiring_lines() {
    QList<QLineF> lines;
    for (const Net& net : nets()) {
        QList<int> ys;
        for (int row : net.wire->keyboard_rows) {
            lines << QLineF(kSideWireStart, keyboard_y(row), net.column, keyboard_y(row));
            ys << keyboard_y(row);
        }
        for (int row : net.wire->system_rows) {
            lines << QLineF(kSideWireStart, system_y(row), net.column, system_y(row));
            ys << system_y(row);
        }
        // The base row counts towards the column's ends too: a wire with one side row, such as
        // keyboard row 0 (y 103) to base row 0 (y 194), gets its vertical run from it. It also
        // keeps `ys` from being empty when the ends are dereferenced.
        ys << base_y(net.wire->base_row);
        const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
        lines << QLineF(net.column, *lo, net.column, *hi);
        lines << QLineF(net.column, base_y(net.wire->base_row), kBaseWireEnd,
                        base_y(net.wire->base_row));
    }
    // The open keyboard pin keeps a stub.
    lines << QLineF(kSideWireStart, keyboard_y(kOpenKeyboardRow), kSideWireStart + 8,
                    keyboard_y(kOpenKeyboardRow));
    return lines;
}

QList<QPointF> CableDrawing::joint_marks() {
    // Where a wire meets a column between its ends.
    QList<QPointF> marks;
    for (const Net& net : nets()) {
        QList<int> ys;
        for (int row : net.wire->keyboard_rows) ys << keyboard_y(row);
        for (int row : net.wire->system_rows) ys << system_y(row);
        ys << base_y(net.wire->base_row);
        const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
        // The two ends are plain corners and get no dot. The ground wire is marked at y 203 and
        // 274 but not at 143 or 343; a wire that joins just two rows has no mark.
        for (int y : ys)
            if (y != *lo && y != *hi) marks << QPointF(net.column, y);
    }
    return marks;
}

CableDrawing::CableDrawing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cable_drawing"));
    // Every position is an absolute pixel, so the widget does not resize.
    setFixedSize(kWidth, kHeight);
    const QRect box = title_box();
    cable_name_label_ = place_label(this, QStringLiteral("lbl_cables_name"),
                                    QRect(box.left() + 10, box.top() + 6, 360, 24), Qt::AlignLeft);
    QFont bold = cable_name_label_->font();
    bold.setPointSize(12);
    bold.setBold(true);
    cable_name_label_->setFont(bold);
    terminal_label_ = place_label(this, QStringLiteral("lbl_cables_terminal"),
                                  QRect(box.left() + 10, box.top() + 36, 420, 20), Qt::AlignLeft);
    document_label_ =
        place_label(this, QStringLiteral("lbl_cables_document"),
                    QRect(box.right() - 330, box.top() + 36, 320, 20), Qt::AlignRight);
    // The keyboard picture starts at y 73, right under the title box, which ends at 72. The base
    // picture starts at x 580, just past the base labels, which end at 574.
    keyboard_picture_ = place_picture(this, "pic_cables_keyboard", QPoint(20, keyboard_y(0) - 30));
    system_picture_ = place_picture(this, "pic_cables_system", QPoint(20, system_y(0) - 10));
    base_picture_ =
        place_picture(this, "pic_cables_qrb", QPoint(kWidth - 20 - kPictureW, base_y(0) + 10));
    for (int i = 0; i < kSidePins; ++i) {
        // Side labels end where their wires start.
        keyboard_pin_labels_[i] = place_label(
            this, QStringLiteral("lbl_keyboard_%1").arg(i),
            QRect(kSideLabelX, keyboard_y(i) - kLabelH / 2, kLabelW - 4, kLabelH), Qt::AlignRight);
        // Starting half a label height above the row puts the vertically centred text on the
        // wire's line. The 4 pixels taken off the width keep the text clear of the wire's start at
        // x 300.
        system_pin_labels_[i] = place_label(
            this, QStringLiteral("lbl_system_%1").arg(i),
            QRect(kSideLabelX, system_y(i) - kLabelH / 2, kLabelW - 4, kLabelH), Qt::AlignRight);
    }
    for (int i = 0; i < kBasePins; ++i)
        base_pin_labels_[i] = place_label(
            this, QStringLiteral("lbl_qrb_port_%1").arg(i),
            QRect(kBaseLabelX + 4, base_y(i) - kLabelH / 2, kLabelW, kLabelH), Qt::AlignLeft);
}

void CableDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawRect(title_box());
    painter.setPen(QPen(Qt::darkBlue, 1.5));
    painter.drawLines(wiring_lines());
    // The brush is set after the title box is drawn; set earlier, it would fill the box.
    painter.setBrush(Qt::darkBlue);
    for (const QPointF& mark : joint_marks()) painter.drawEllipse(mark, 3.5, 3.5);
}

}  // namespace quayline
