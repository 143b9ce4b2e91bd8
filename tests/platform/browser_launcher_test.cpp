/*
 * Runs real Unix programs through ProcessBrowserLauncher and checks which endings count as a
 * started browser and which give a reason.
 */
#include "platform/browser_launcher.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

TEST(ProcessBrowserLauncher, anOpenerThatEndsWithAFailureIsReported) {
    const struct {
        const char* program;
        QStringList arguments;
        const char* reason;  // empty: started
    } cases[] = {
        {"/bin/true", {}, ""},
        {"/bin/sh",
         {QStringLiteral("-c"), QStringLiteral("exit 3")},
         "could not open the sheet (exit code 3)"},
        {"/bin/sh",
         {QStringLiteral("-c"), QStringLiteral("kill -9 $$")},
         "stopped before it opened the sheet"},
        {"/nonexistent/browser", {}, "could not be started"},
        // Still running when the launcher stops watching: a browser showing the page.
        {"/bin/sleep", {QStringLiteral("2")}, ""},
    };
    // The watch must be much shorter than the two seconds of sleep, or that case would no longer
    // outlast it.
    ProcessBrowserLauncher launcher(200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const Status started = launcher.start(QString::fromLatin1(c.program), c.arguments);
        if (*c.reason == '\0') {
            EXPECT_TRUE(started.ok()) << started.reason().toStdString();
        } else {
            ASSERT_FALSE(started.ok());
            EXPECT_EQ(started.reason(), QString::fromLatin1(c.reason));
        }
    }
}

}  // namespace
}  // namespace quayline
