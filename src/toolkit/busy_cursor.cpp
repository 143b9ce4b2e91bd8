/*
 * Pushes a wait cursor onto Qt's override stack and pops it on destruction.
 */
#include "toolkit/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace quayline {

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace quayline
