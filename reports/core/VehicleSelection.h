#pragma once

#include "reports/core/ReportRefusal.h"

#include <QString>

#include <optional>

namespace kv::reports {

// The vehicles of the vehicle list: a code range in code order. A vehicle
// being entered on some computer (its chassis number the placeholder) is
// never listed.
struct VehicleSelection {
    int codeFrom = 1;
    int codeTo = 999999;

    QString filter() const;
    QString sort() const { return QStringLiteral("CarCode"); }
    // The range must not end below its start.
    std::optional<ReportRefusal> check() const;

    // The condition that leaves out placeholders.
    static QString notPlaceholder();
};

} // namespace kv::reports
