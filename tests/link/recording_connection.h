#pragma once

#include <vector>

#include "link/base_connection.h"

namespace quayline::test {

// A link that records which operations were asked of it and completes each
// at once with nothing: no cells, no text.
class RecordingConnection : public BaseConnection {
public:
    Status check() override { return {}; }
    Result<int> load(TransferObserver&) override { return record(LinkOperation::Load, 0); }
    Status save(const ConfigImage&, int, TransferObserver&) override {
        return record(LinkOperation::Save);
    }
    Status start_defaults() override { return record(LinkOperation::Defaults); }
    Result<int> reload_defaults(TransferObserver&) override { return 0; }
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

}  // namespace quayline::test
