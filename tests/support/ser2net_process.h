#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace quayline::test {

// A port on the loopback that nothing listens on now.
inline quint16 free_local_port() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) return 0;
    return probe.serverPort();
}

// ser2net started for one test on 127.0.0.1, in front of a device, with a
// configuration file of the test's own; stopped with the test.
class Ser2NetProcess {
public:
    ~Ser2NetProcess() { kill(); }

    static bool available() {
        return !QStandardPaths::findExecutable(QStringLiteral("ser2net")).isEmpty();
    }

    // Serves `device` on a free port through `filter` ("telnet(rfc2217)", or
    // none for a plain TCP port); the port's name for Quayline
    // ("rfc2217://127.0.0.1:N"), or empty when the server did not start.
    QString start(const QString& device, const QString& config_path,
                  const QString& filter = QStringLiteral("telnet(rfc2217)")) {
        port_ = free_local_port();
        QFile config(config_path);
        if (!config.open(QIODevice::WriteOnly)) return {};
        config.write(QStringLiteral("%YAML 1.1\n---\n"
                                    "connection: &base\n"
                                    "    accepter: %1tcp,127.0.0.1,%2\n"
                                    "    connector: serialdev,%3,9600n82,local\n"
                                    "    options:\n"
                                    "      kickolduser: true\n")
                         .arg(filter.isEmpty() ? QString() : filter + QLatin1Char(','))
                         .arg(port_)
                         .arg(device)
                         .toUtf8());
        config.close();
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("ser2net"),
                       {QStringLiteral("-n"), QStringLiteral("-c"), config_path,
                        QStringLiteral("-P"), config_path + QStringLiteral(".pid")});
        if (!process_.waitForStarted()) return {};
        // Ready once it takes connections.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port_);
            if (probe.waitForConnected(100)) {
                probe.abort();
                return QStringLiteral("rfc2217://127.0.0.1:%1").arg(port_);
            }
            QThread::msleep(20);
        }
        return {};
    }
    quint16 port() const { return port_; }
    // SIGKILL: the server and every connection through it vanish at once.
    void kill() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
    quint16 port_ = 0;
};

}  // namespace quayline::test
