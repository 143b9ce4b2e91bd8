#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

namespace quayline::test {

// quayline-basesim started for one test and stopped with it.
class BaseSimProcess {
public:
    ~BaseSimProcess() { stop(); }

    // Pseudo-terminals are there on any ordinary Linux machine; a container
    // without them, or a system without the simulator (it is built only
    // where pseudo-terminals exist), cannot run these tests at all.
    static bool available() {
#ifdef QUAYLINE_BASESIM
        return QFileInfo::exists(QStringLiteral("/dev/ptmx"));
#else
        return false;
#endif
    }

    // The device path, or empty when the simulator did not start.
    QString start(const QStringList& args) {
#ifdef QUAYLINE_BASESIM
        process_.start(QStringLiteral(QUAYLINE_BASESIM), args);
#else
        Q_UNUSED(args);
        return {};
#endif
        if (!process_.waitForStarted()) return {};
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(5000)) return {};
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    // SIGTERM: the simulator writes its dump and ends.
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        EXPECT_TRUE(process_.waitForFinished(5000));
    }

    // SIGKILL: the simulator vanishes at once, as a device pulled out does;
    // its side of the pseudo-terminal closes with it.
    void kill() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        EXPECT_TRUE(process_.waitForFinished(5000));
    }

private:
    QProcess process_;
};

}  // namespace quayline::test
