#pragma once

#include "link/base_connection.h"

namespace quayline {

// The keyboard link until the program has one: it needs no port, and every
// operation fails with the same notice.
class UnavailableKeyboardConnection : public BaseConnection {
public:
    Status check() override { return {}; }
    Result<int> load(TransferObserver&) override { return unavailable(); }
    Status save(const ConfigImage&, int, TransferObserver&) override { return unavailable(); }
    Status start_defaults() override { return unavailable(); }
    Result<int> reload_defaults(TransferObserver&) override { return unavailable(); }
    Result<QString> version(TransferObserver&) override { return unavailable(); }
    Status reset() override { return unavailable(); }
    FailureNotice failure_notice(LinkOperation) const override {
        return {QStringLiteral("Keyboard Transmission"), PromptIcon::Information};
    }

private:
    static Failure unavailable() {
        return failure(QStringLiteral("The keyboard link is not available yet."));
    }
};

}  // namespace quayline
