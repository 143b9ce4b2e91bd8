#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

namespace quayline::data {

// A connector as seen from its face. Pins are placed in a frame of -1..1 for
// the form named by `pins_as_male`; the other gender is its mirror image.
struct ConnectorShape {
    enum class Shell { Circular, DSub, Modular };
    QString file_stem;  // "DIN5": files DIN5F.bxx and DIN5M.bxx
    QString title;      // "DIN-5"
    Shell shell;
    bool pins_as_male;
    QList<QPointF> pins;  // pin n at index n-1
    QList<int> labelled;  // pins numbered on the picture; empty = all
};

QImage connector_picture(const ConnectorShape& shape, bool male);
// The base station's own 8-pin socket.
QImage base_connector_picture();
// The interface board with the two marks of a technical note (1 or 2).
QImage board_picture(int note);
QImage logo_picture();
QImage program_icon(int size);
QImage show_details_picture();

}  // namespace quayline::data
