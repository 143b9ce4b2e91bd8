#pragma once

#include <functional>
#include <vector>

#include "link/base_connection.h"

namespace quayline::test {

// A link that records which operations were asked of it and completes each
// at once with nothing: no cells, no text.
class RecordingConnection : public BaseConnection {
public:
    Status check() override { return {}; }
    Reception load(TransferObserver&) override { return {{}, record(LinkOperation::Load)}; }
    Transmission save(const ConfigImage&, int, TransferObserver&) override {
        return {0, record(LinkOperation::Save)};
    }
    Status start_defaults() override { return record(LinkOperation::Defaults); }
    Reception reload_defaults(TransferObserver&) override { return {}; }
    Result<QString> version(TransferObserver&) override {
        return record(LinkOperation::Version, QString());
    }
    Status reset() override { return record(LinkOperation::Reset); }
    FailureNotice failure_notice(LinkOperation) const override { return {}; }

    std::vector<LinkOperation> asked;

private:
    Status record(LinkOperation operation) {
        asked.push_back(operation);
        return {};
    }
    template <typename T>
    T record(LinkOperation operation, T value) {
        asked.push_back(operation);
        return value;
    }
};

// A link whose transfers report one cell and then let a test look at the
// windows while their progress panels show.
class PausingConnection : public RecordingConnection {
public:
    Reception load(TransferObserver& observer) override { return transfer(observer); }
    Reception reload_defaults(TransferObserver& observer) override { return transfer(observer); }
    Transmission save(const ConfigImage&, int, TransferObserver& observer) override {
        return {static_cast<int>(transfer(observer).cells.size()), {}};
    }
    std::function<void()> during;

private:
    Reception transfer(TransferObserver& observer) {
        observer.transfer_started();
        observer.cell_transferred(0);
        if (during) during();
        observer.transfer_finished();
        return {{0x41}, {}};
    }
};

}  // namespace quayline::test
