/*
 * Opens a pseudo-terminal pair and holds both descriptors until destruction. The master must be
 * granted and unlocked before the slave path can be opened; the first step that fails returns its
 * errno text, and the destructor closes whatever was opened by then.
 */
#include "platform/pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quayline {

namespace {
QString system_error(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}
}  // namespace

PseudoTerminal::~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

QString PseudoTerminal::open() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return system_error("posix_openpt");
    if (::grantpt(master_) != 0) return system_error("grantpt");
    if (::unlockpt(master_) != 0) return system_error("unlockpt");
    const char* name = ::ptsname(master_);
    if (!name) return system_error("ptsname");
    slave_path_ = QString::fromLocal8Bit(name);
    // O_NOCTTY keeps the slave from becoming this process's controlling terminal.
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) return system_error("open slave");
    termios raw{};
    if (::tcgetattr(slave_, &raw) != 0) return system_error("tcgetattr");
    ::cfmakeraw(&raw);
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0) return system_error("tcsetattr");
    // With O_NONBLOCK added to the existing flags, a read on an idle master returns at once
    // instead of waiting.
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    return {};
}

}  // namespace quayline
