/*
 * Starts a program and watches it in a nested event loop until it ends, reports an error or
 * outlasts the grace period. One that ends in time is judged by its exit status and code; one
 * still running counts as started and stays in a list until it finishes. Destroying the launcher
 * leaves the listed processes running.
 */
#include "platform/browser_launcher.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define QUAYLINE_KEEPS_ON_PURPOSE(object) __lsan_ignore_object(object)
#endif
#endif
#ifndef QUAYLINE_KEEPS_ON_PURPOSE
#define QUAYLINE_KEEPS_ON_PURPOSE(object) static_cast<void>(object)
#endif

namespace quayline {

ProcessBrowserLauncher::~ProcessBrowserLauncher() {
    // Destroying a QProcess kills its program: a browser the user still
    // reads a sheet in is let go instead, and outlives the program.
    for (QProcess* p : running_) {
        // The finished handler captures this launcher, so it must not fire once the launcher is
        // gone.
        p->disconnect();
        QUAYLINE_KEEPS_ON_PURPOSE(p);
    }
}

Status ProcessBrowserLauncher::start(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    // Nobody reads what the browser writes: a full pipe must never stop it.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    QEventLoop wait;
    QTimer grace;
    grace.setSingleShot(true);
    QObject::connect(process.get(), &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(process.get(), &QProcess::errorOccurred, &wait, &QEventLoop::quit);
    QObject::connect(&grace, &QTimer::timeout, &wait, &QEventLoop::quit);
    process->start();
    grace.start(grace_ms_);
    // A start that failed at once has already emitted its signal, and a quit before exec() is
    // lost: waiting here would then last the whole grace period.
    if (process->state() != QProcess::NotRunning) wait.exec();

    if (process->error() == QProcess::FailedToStart)
        return failure(QStringLiteral("could not be started"));
    if (process->state() != QProcess::NotRunning) {
        QProcess* browser = process.release();
        running_.push_back(browser);
        QObject::connect(browser, &QProcess::finished, browser, [this, browser] {
            running_.erase(std::remove(running_.begin(), running_.end(), browser), running_.end());
            // The handler runs inside a signal of this very process object, so its deletion is put
            // off until control is back in the event loop.
            browser->deleteLater();
        });
        return {};
    }
    if (process->exitStatus() == QProcess::CrashExit)
        return failure(QStringLiteral("stopped before it opened the sheet"));
    if (process->exitCode() != 0)
        return failure(
            QStringLiteral("could not open the sheet (exit code %1)").arg(process->exitCode()));
    return {};
}

}  // namespace quayline
