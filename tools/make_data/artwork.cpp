/*
 * Paints the data tool's pictures with QPainter and hands them back as QImage values; writing them
 * to files is left to the caller. A connector picture starts from a grey canvas, goes to one
 * drawing function by shell form and ends with a title strip, while the board is painted in layers
 * from the bare plate up to the marks of a technical note. The helpers draw on the painter they
 * are given and leave their pen, brush and font set on it, so code after a helper call must set
 * its own or knowingly use what is left. Later shapes cover earlier ones, which makes the order of
 * the drawing calls part of the picture.
 */
#include "artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "picture_files.h"

namespace quayline::data {

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kNavy(0x1A, 0x2F, 0x6B);
const QColor kMarkRed(0xC8, 0x10, 0x2E);
// mark_label compares its colour with this exact value to choose dark text, so a yellow mark made
// from another QColor would get yellow text.
const QColor kMarkYellow(0xF5, 0xD0, 0x00);

// The size is in pixels, not points, so text keeps its place in the fixed boxes whatever
// resolution the image reports. If the family is not installed, Qt substitutes another and the
// pictures come out with different lettering.
QFont font(int pixels, bool bold = true) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The fill is needed because a new QImage holds uninitialised pixels. RGB32 has no transparency,
// which is why program_icon makes its own image.
QImage canvas(int w, int h, QColor fill) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// --- Connectors --------------------------------------------------------------

constexpr int kPictureW = 160;
constexpr int kPictureH = 120;
// Ten pixels above the middle of the 120-pixel height, which leaves room below the face for the
// title strip that starts at y 98.
const QPointF kFaceCentre(80, 50);

// Turns a pin position in the -1..1 frame into pixels. The frame's y points up and the image's y
// points down, hence the minus: (0, 1) at scale 25 lands on (80, 25), above the centre.
QPointF place(QPointF unit, double scale_x, double scale_y) {
    return {kFaceCentre.x() + unit.x() * scale_x, kFaceCentre.y() - unit.y() * scale_y};
}

// A male pin is a filled metal dot, a female one a black hole with a light rim. The position is
// the centre and r the radius, both in pixels.
void draw_pin(QPainter& p, QPointF at, double r, bool male) {
    if (male) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xD9, 0xA0, 0x66));
        p.drawEllipse(at, r, r);
    } else {
        p.setPen(QPen(QColor(0xA8, 0xA8, 0xB0), 1.5));
        p.setBrush(Qt::black);
        p.drawEllipse(at, r, r);
    }
}

// The outward argument is an offset in pixels from the pin to the middle of the number, not a unit
// direction. The 18 by 14 box is centred on that point.
void number_pin(QPainter& p, QPointF at, QPointF outward, int n) {
    p.setPen(kNavy);
    p.setFont(font(10));
    const QPointF label = at + outward;
    p.drawText(QRectF(label.x() - 9, label.y() - 7, 18, 14), Qt::AlignCenter, QString::number(n));
}

// Takes the pin number counted from 1, so callers pass their loop index plus one.
bool labelled(const ConnectorShape& s, int n) {
    return s.labelled.isEmpty() || s.labelled.contains(n);
}

// Two nested discs of radius 34 and 29 form the shell, and the frame's unit circle has a radius of
// 25 pixels, so pins at distance 1 stay inside the rim.
void draw_circular(QPainter& p, const ConnectorShape& s, bool male) {
    const double shell = 34;
    p.setPen(QPen(kInk, 3));
    p.setBrush(male ? QColor(0xA8, 0xA8, 0xB0) : QColor(0x2B, 0x2B, 0x30));
    p.drawEllipse(kFaceCentre, shell, shell);
    p.setPen(Qt::NoPen);
    p.setBrush(male ? QColor(0x2B, 0x2B, 0x30) : QColor(0x60, 0x60, 0x70));
    p.drawEllipse(kFaceCentre, shell - 5, shell - 5);
    // The key: a notch in the shell at the bottom.
    p.setBrush(QColor(kPictureGrey));
    // Painted in the background colour, so it looks cut out of the rim; it must follow both discs.
    // It runs from y 76 to 87 and so passes the shell's edge at 84 and its outline.
    p.drawRect(QRectF(kFaceCentre.x() - 4, kFaceCentre.y() + shell - 8, 8, 11));
    for (int i = 0; i < s.pins.size(); ++i) {
        QPointF u = s.pins[i];
        // Positions hold for one gender only, and the other is mirrored left to right. DIN5 pin 1
        // is stored at (-1, 0) for the female face, so it is drawn at x 55 there and at x 105 on
        // the male picture; its number stays the same.
        if (male != s.pins_as_male) u.setX(-u.x());
        const QPointF at = place(u, shell - 9, shell - 9);
        draw_pin(p, at, 3.2, male);
        if (!labelled(s, i + 1)) continue;
        // Pins this close to the middle are handled apart, which also keeps the division by len
        // below away from zero. Pin 4 of MDIN8 lies at (0, 0) and takes this way.
        const double len = std::hypot(u.x(), u.y());
        if (len < 0.2) {
            // A centre pin has no ray out of the shell: its number sits beside it.
            p.setPen(Qt::white);
            p.setFont(font(9));
            p.drawText(QRectF(at.x() + 3, at.y() - 2, 12, 12), Qt::AlignCenter,
                       QString::number(i + 1));
            continue;
        }
        // Numbers sit outside the shell, on the pin's ray.
        const QPointF dir(u.x() / len, -u.y() / len);
        // The number goes on a circle of radius 44 however far in the pin lies, and subtracting
        // the pin's position turns that point into the offset number_pin expects. A pin at (0.85,
        // 0) sits at x 101.25 and its number at x 124, so the offset is 22.75.
        number_pin(p, at, kFaceCentre + dir * (shell + 10) - at, i + 1);
    }
}

// The outline is 132 pixels wide at the top and 108 at the bottom. It is symmetric, so both
// genders share it and just the pins are mirrored.
void draw_dsub(QPainter& p, const ConnectorShape& s, bool male) {
    const double half_top = 66, half_bottom = 54, half_h = 20;
    QPainterPath shell;
    shell.moveTo(kFaceCentre.x() - half_top, kFaceCentre.y() - half_h);
    shell.lineTo(kFaceCentre.x() + half_top, kFaceCentre.y() - half_h);
    shell.lineTo(kFaceCentre.x() + half_bottom, kFaceCentre.y() + half_h);
    shell.lineTo(kFaceCentre.x() - half_bottom, kFaceCentre.y() + half_h);
    shell.closeSubpath();
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(male ? QColor(0x2B, 0x2B, 0x30) : QColor(0x60, 0x60, 0x70));
    p.drawPath(shell);
    for (int i = 0; i < s.pins.size(); ++i) {
        QPointF u = s.pins[i];
        if (male != s.pins_as_male) u.setX(-u.x());
        const QPointF at = place(u, half_top - 8, half_h - 8);
        draw_pin(p, at, 3.0, male);
        // Numbers of the upper row go 20 pixels above the pin and those of the lower row 20 below.
        // These are screen offsets, so the negative one points up although the test uses the
        // frame's upward y.
        if (labelled(s, i + 1)) number_pin(p, at, QPointF(0, u.y() > 0 ? -20 : 20), i + 1);
    }
}

// Reads the number of pins but not their positions: contacts are spaced evenly at 9 pixels and the
// body grows with them, so 8 contacts make it 86 pixels wide, from x 37 to 123.
void draw_modular(QPainter& p, const ConnectorShape& s, bool male) {
    const int n = static_cast<int>(s.pins.size());
    const double pitch = 9, w = n * pitch + 14, h = 44;
    const QRectF body(kFaceCentre.x() - w / 2, kFaceCentre.y() - h / 2, w, h);
    p.setPen(QPen(kInk, 3));
    p.setBrush(male ? QColor(0xE8, 0xE8, 0xE0) : QColor(0xA8, 0xA8, 0xB0));
    p.drawRect(body);
    // The latch: a slot in the socket, a tab on the plug.
    p.setBrush(male ? QColor(0xE8, 0xE8, 0xE0) : QColor(0x2B, 0x2B, 0x30));
    // The body's lower edge is at y 72. The plug's tab hangs below it from 74 to 82, and the
    // socket's slot lies inside it from 62 to 72.
    p.drawRect(QRectF(kFaceCentre.x() - 10, body.bottom() - (male ? -2 : 10), 20, male ? 8 : 10));
    for (int i = 0; i < n; ++i) {
        // Mirrors by counting slots from the other end, while the number drawn stays i + 1. With 8
        // contacts stored for the socket, contact 1 is at x 48.5 on the socket and x 111.5 on the
        // plug.
        const int slot = male != s.pins_as_male ? n - 1 - i : i;
        const double x = body.left() + 7 + pitch * (slot + 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB8, 0x73, 0x33));
        p.drawRect(QRectF(x - 2, body.top() + 4, 4, 14));
        if (labelled(s, i + 1)) {
            p.setPen(kNavy);
            p.setFont(font(9));
            p.drawText(QRectF(x - 6, body.top() + 20, 12, 12), Qt::AlignCenter,
                       QString::number(i + 1));
        }
    }
}

}  // namespace

QImage connector_picture(const ConnectorShape& shape, bool male) {
    QImage img = canvas(kPictureW, kPictureH, QColor(kPictureGrey));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A new shell form needs a case here; without one the picture would hold nothing but the
    // background and the title.
    switch (shape.shell) {
        case ConnectorShape::Shell::Circular:
            draw_circular(p, shape, male);
            break;
        case ConnectorShape::Shell::DSub:
            draw_dsub(p, shape, male);
            break;
        case ConnectorShape::Shell::Modular:
            draw_modular(p, shape, male);
            break;
    }
    p.setPen(kInk);
    p.setFont(font(11));
    p.drawText(QRectF(0, 98, kPictureW, 18), Qt::AlignCenter,
               shape.title + (male ? QStringLiteral(" MALE") : QStringLiteral(" FEMALE")));
    return img;
}

QImage base_connector_picture() {
    ConnectorShape base{QStringLiteral("QRBCONN"),
                        QStringLiteral("BASE"),
                        ConnectorShape::Shell::Modular,
                        false,
                        {},
                        {}};
    // draw_modular only counts the pins, so eight default points are enough.
    for (int i = 0; i < 8; ++i) base.pins << QPointF();
    QImage img = connector_picture(base, false);
    QPainter p(&img);
    // connector_picture has already written a title with the gender into this strip. The fill
    // reaches two pixels beyond the text box above and below, to wipe the old title before the new
    // one is drawn.
    p.fillRect(QRectF(0, 96, kPictureW, 22), QColor(kPictureGrey));
    p.setPen(kInk);
    p.setFont(font(11));
    p.drawText(QRectF(0, 98, kPictureW, 18), Qt::AlignCenter, QStringLiteral("BASE STATION"));
    return img;
}

// --- The interface board ------------------------------------------------------

namespace {

// A small fixed generator so the board looks the same on every run.
struct Lcg {
    // The state starts from the same value in each new generator, and each call to next moves it
    // on, so adding or removing a call changes the traces drawn after it.
    quint32 s = 12345;
    int next(int n) {
        // The unsigned 32-bit wrap-around is part of the generator and well defined.
        s = s * 1103515245u + 12345u;
        // Uses the upper 16 bits, since the low bits of such a generator repeat after short
        // cycles. The result is 0 to n - 1 and n must be above zero; the first call with 560 gives
        // 476.
        return static_cast<int>((s >> 16) % static_cast<quint32>(n));
    }
};

// Legs stand every 8 pixels along the top and bottom, and on the sides too if pins_on_four is set.
// A body 96 pixels wide gets 12 legs on an edge, the last ending one pixel before the corner.
void chip(QPainter& p, QRectF r, const QString& name, const QString& part, bool pins_on_four) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xE8, 0xE0));
    const int along = static_cast<int>(r.width() / 8);
    for (int i = 0; i < along; ++i) {
        const double x = r.left() + 4 + i * 8;
        p.drawRect(QRectF(x, r.top() - 5, 3, 5));
        p.drawRect(QRectF(x, r.bottom(), 3, 5));
    }
    if (pins_on_four)
        for (int i = 0; i < static_cast<int>(r.height() / 8); ++i) {
            const double y = r.top() + 4 + i * 8;
            p.drawRect(QRectF(r.left() - 5, y, 5, 3));
            p.drawRect(QRectF(r.right(), y, 5, 3));
        }
    p.setBrush(QColor(0x2B, 0x2B, 0x30));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(QColor(0xA8, 0xA8, 0xB0));
    p.setFont(font(11));
    p.drawText(r, Qt::AlignCenter, part);
    p.setPen(Qt::white);
    p.setFont(font(10));
    // The name's box ends 6 pixels above the body, just clear of the 5-pixel legs.
    p.drawText(QRectF(r.left(), r.top() - 20, r.width(), 14), Qt::AlignCenter, name);
}

// A light rectangle shows as solder ends once the shorter dark body is painted over it. The name
// goes below in either orientation, and an empty name draws no text.
void smd_resistor(QPainter& p, QPointF at, const QString& name, bool vertical) {
    const QRectF body =
        vertical ? QRectF(at.x() - 4, at.y() - 8, 8, 16) : QRectF(at.x() - 8, at.y() - 4, 16, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xE8, 0xE0));
    p.drawRect(body.adjusted(-2, -2, 2, 2));
    p.setBrush(QColor(0x2B, 0x2B, 0x30));
    p.drawRect(vertical ? body.adjusted(0, 3, 0, -3) : body.adjusted(3, 0, -3, 0));
    p.setPen(Qt::white);
    p.setFont(font(10));
    p.drawText(QRectF(at.x() - 20, at.y() + 10, 40, 14), Qt::AlignCenter, name);
}

void jumper(QPainter& p, QPointF at, const QString& a, const QString& b, bool shunt) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD9, 0xA0, 0x66));
    p.drawRect(QRectF(at.x() - 10, at.y() - 5, 9, 9));
    p.drawRect(QRectF(at.x() + 2, at.y() - 5, 9, 9));
    if (shunt) {
        p.setBrush(QColor(0x1A, 0x2F, 0x6B));
        // Painted after the two posts and wide enough to hide both, so a closed jumper shows as
        // one block. Its right edge is 13 pixels from the centre, a distance board_picture relies
        // on to place the added resistor.
        p.drawRoundedRect(QRectF(at.x() - 12, at.y() - 7, 25, 13), 3, 3);
    }
    p.setPen(Qt::white);
    p.setFont(font(10));
    p.drawText(QRectF(at.x() - 30, at.y() + 7, 60, 13), Qt::AlignCenter, a + QLatin1Char('-') + b);
}

void mark_label(QPainter& p, QRectF box, const QString& text, QColor colour) {
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::white);
    p.drawRect(box);
    // The frame keeps the mark's colour, but yellow lettering would hardly show on the white box.
    p.setPen(colour == kMarkYellow ? kInk : colour);
    p.setFont(font(13));
    p.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

// The note changes one thing, the value on the label of the added resistor: 1 gives 2K2 and any
// other number 3K3.
QImage board_picture(int note) {
    QImage img = canvas(640, 436, QColor(0x50, 0x50, 0x58));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF board(18, 18, 604, 400);
    p.setPen(QPen(QColor(0x0E, 0x4D, 0x2A), 4));
    p.setBrush(QColor(0x17, 0x65, 0x3A));
    p.drawRoundedRect(board, 14, 14);
    // Traces.
    Lcg rnd;
    p.setPen(QPen(QColor(0x1F, 0x7F, 0x4A), 2));
    for (int i = 0; i < 70; ++i) {
        // Each trace starts at a random point, and its end takes over the start's x, its y, both
        // or neither by separate draws. About half thus run straight along an axis and a quarter
        // slant, while the rest shrink to a dot.
        const QPointF a(40 + rnd.next(560), 40 + rnd.next(356));
        const QPointF b(rnd.next(2) ? a.x() : 40 + rnd.next(560),
                        rnd.next(2) ? a.y() : 40 + rnd.next(356));
        p.drawLine(a, b);
    }
    // Mounting holes.
    for (QPointF h : {QPointF(38, 38), QPointF(602, 38), QPointF(38, 398), QPointF(602, 398)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD9, 0xA0, 0x66));
        p.drawEllipse(h, 11, 11);
        // The same colour as the canvas outside the board, so the middle looks drilled through;
        // change the two together.
        p.setBrush(QColor(0x50, 0x50, 0x58));
        p.drawEllipse(h, 6, 6);
    }
    chip(p, QRectF(80, 80, 96, 96), QStringLiteral("U1"), QStringLiteral("80C32"), true);
    chip(p, QRectF(230, 70, 176, 46), QStringLiteral("U2"), QStringLiteral("27C256"), false);
    // The firmware label on the EPROM window.
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    // Lies within the body of U2 and therefore has to be drawn after that chip.
    p.drawRect(QRectF(350, 78, 46, 30));
    p.setPen(kInk);
    p.setFont(font(11));
    p.drawText(QRectF(350, 78, 46, 30), Qt::AlignCenter, QStringLiteral("3V14"));
    chip(p, QRectF(230, 160, 96, 40), QStringLiteral("U3"), QStringLiteral("MAX232"), false);
    chip(p, QRectF(80, 250, 110, 40), QStringLiteral("U4"), QStringLiteral("74HC573"), false);
    // Crystal and capacitors.
    p.setPen(QPen(QColor(0x60, 0x60, 0x70), 2));
    p.setBrush(QColor(0xA8, 0xA8, 0xB0));
    p.drawRoundedRect(QRectF(200, 250, 60, 22), 11, 11);
    p.setPen(kInk);
    p.setFont(font(10));
    p.drawText(QRectF(200, 250, 60, 22), Qt::AlignCenter, QStringLiteral("11.0592"));
    for (QPointF c : {QPointF(300, 260), QPointF(340, 260), QPointF(120, 345)}) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0x1A, 0x2F, 0x6B));
        p.drawEllipse(c, 14, 14);
        p.setBrush(QColor(0xA8, 0xA8, 0xB0));
        // Qt takes these angles in sixteenths of a degree, anticlockwise from the right. The chord
        // starts at 60 degrees and spans 60 more, so it caps the top of the can.
        p.drawChord(QRectF(c.x() - 14, c.y() - 14, 28, 28), 60 * 16, 60 * 16);
    }
    // The resistor row; R4 is the one to remove.
    const QPointF r4(480, 190);
    // The fourth resistor falls at 390 + 3 * 30 = 480, which is the point r4 that the marks below
    // are measured from. Moving the row means moving r4 with it.
    for (int i = 0; i < 6; ++i)
        smd_resistor(p, QPointF(390 + i * 30, 190), QStringLiteral("R%1").arg(i + 1), true);
    // Jumpers: the four the notes ask for are closed.
    const QPointF qr(450, 300);
    jumper(p, QPointF(390, 250), QStringLiteral("W"), QStringLiteral("X"), true);
    jumper(p, QPointF(450, 250), QStringLiteral("1C"), QStringLiteral("1B"), true);
    jumper(p, QPointF(510, 250), QStringLiteral("1F"), QStringLiteral("1E"), true);
    jumper(p, qr, QStringLiteral("Q"), QStringLiteral("R"), true);
    jumper(p, QPointF(390, 300), QStringLiteral("S"), QStringLiteral("T"), false);
    jumper(p, QPointF(555, 300), QStringLiteral("JP2"), QStringLiteral("1"), false);
    // The pad beside Q-R that takes the added resistor.
    const QPointF pad(qr.x() + 48, qr.y() - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xE8, 0xE0));
    p.drawRect(QRectF(pad.x() - 5, pad.y() - 5, 10, 10));
    // Edge connectors.
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0xA8, 0xA8, 0xB0));
    // The three connectors end at x 622, flush with the board's right edge.
    p.drawRect(QRectF(560, 90, 62, 56));
    p.drawRect(QRectF(575, 170, 47, 70));
    p.setBrush(QColor(0x2B, 0x2B, 0x30));
    p.drawRect(QRectF(580, 340, 42, 40));
    p.setPen(Qt::white);
    p.setFont(font(10));
    p.drawText(QRectF(540, 146, 90, 14), Qt::AlignCenter, QStringLiteral("J1 BASE"));
    p.drawText(QRectF(540, 240, 90, 14), Qt::AlignCenter, QStringLiteral("J2 DB9"));
    p.drawText(QRectF(540, 380, 90, 14), Qt::AlignCenter, QStringLiteral("J3 PWR"));

    // The marks: R4 circled, the added resistor drawn where it goes.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kMarkRed, 3));
    p.drawEllipse(r4, 22, 22);
    p.drawLine(r4 + QPointF(-16, -16), r4 + QPointF(16, 16));
    mark_label(p, QRectF(392, 124, 150, 26), QStringLiteral("REMOVE R4 (4K7)"), kMarkRed);
    // Runs from the bottom of the label towards the circle, in the thin red pen that mark_label
    // left on the painter.
    p.drawLine(QPointF(465, 150), r4 + QPointF(6, -22));
    const QString value = note == 1 ? QStringLiteral("2K2") : QStringLiteral("3K3");
    // Midway between the right edge of the Q-R shunt and the left edge of the pad: (463 + 493) / 2
    // = 478. The part is 20 pixels long with its ends, so it fits the 30-pixel gap.
    const QPointF added((qr.x() + 13 + pad.x() - 5) / 2, qr.y() - 1);
    smd_resistor(p, added, QString(), false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kMarkYellow, 3, Qt::DashLine));
    p.drawRect(QRectF(added.x() - 14, added.y() - 10, 28, 20));
    // Back to a solid line, or the leader to the label would be dashed like the box.
    p.setPen(QPen(kMarkYellow, 3));
    p.drawLine(added + QPointF(0, 10), QPointF(added.x(), qr.y() + 48));
    mark_label(p, QRectF(added.x() - 70, qr.y() + 48, 140, 26),
               QStringLiteral("ADD %1 SMD").arg(value), kMarkYellow);
    p.setPen(Qt::white);
    p.setFont(font(12));
    p.drawText(QRectF(40, 390, 300, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("INTERFACE BOARD  -  COMPONENT SIDE"));
    return img;
}

// --- Logo, icon, hint ----------------------------------------------------------

namespace {

// Bars of a barcode over a wave: the quay and its line.
void draw_mark(QPainter& p, QRectF r, QColor bars, QColor wave) {
    const int widths[] = {2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 1, 2};
    double x = r.left();
    const double unit = r.width() / 30.0;
    p.setPen(Qt::NoPen);
    p.setBrush(bars);
    for (int i = 0; i < 12; ++i) {
        // Even entries are bars and odd ones gaps; x advances for both.
        if (i % 2 == 0) p.drawRect(QRectF(x, r.top(), widths[i] * unit, r.height() * 0.72));
        x += widths[i] * unit;
    }
    QPainterPath w;
    const double y = r.top() + r.height() * 0.84;
    w.moveTo(r.left(), y);
    for (int i = 0; i < 4; ++i) {
        const double x0 = r.left() + i * r.width() / 4;
        // Each of the four pieces starts and ends on the line y, with control points at a third
        // and two thirds of its length pulling it first up and then down, so the pieces join into
        // one wave.
        w.cubicTo(x0 + r.width() / 12, y - r.height() * 0.12, x0 + r.width() / 6,
                  y + r.height() * 0.12, x0 + r.width() / 4, y);
    }
    // The lower limit keeps the wave visible in small drawings. It takes effect below a height of
    // 21 pixels; the logo, 60 high, gets a line of about 4.3.
    p.setPen(QPen(wave, std::max(1.5, r.height() / 14)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(w);
}

}  // namespace

QImage logo_picture() {
    QImage img = canvas(280, 80, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw_mark(p, QRectF(12, 10, 64, 60), kNavy, QColor(0x00, 0x99, 0xCC));
    p.setPen(kNavy);
    p.setFont(font(34));
    p.drawText(QRectF(88, 6, 190, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quayline"));
    p.setFont(font(10));
    p.setPen(QColor(0x33, 0x66, 0x99));
    p.drawText(QRectF(90, 50, 190, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("BASE STATION CONFIGURATION"));
    return img;
}

// Each measure is a fraction of the size, so any size is drawn afresh with sharp edges instead of
// being scaled. The alpha channel keeps the corners outside the rounded square transparent.
QImage program_icon(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.18, s * 0.18);
    draw_mark(p, QRectF(s * 0.2, s * 0.16, s * 0.6, s * 0.66), Qt::white, QColor(0x33, 0xCC, 0xFF));
    return img;
}

QImage show_details_picture() {
    QImage img = canvas(32, 32, QColor(kPictureGrey));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 18, 24));
    p.setPen(QPen(QColor(0x60, 0x60, 0x70), 1));
    for (int y = 7; y < 24; y += 4) p.drawLine(QPointF(7, y), QPointF(19, y));
    p.setPen(QPen(kNavy, 2.5));
    p.setBrush(QColor(0x99, 0xCC, 0xFF));
    p.drawEllipse(QPointF(19, 17), 7, 7);
    p.setPen(QPen(kNavy, 4, Qt::SolidLine, Qt::RoundCap));
    // The handle starts where the lens's rim meets the diagonal: 7 pixels from (19, 17) at 45
    // degrees is close to (24, 22).
    p.drawLine(QPointF(24, 22), QPointF(29, 28));
    return img;
}

}  // namespace quayline::data
