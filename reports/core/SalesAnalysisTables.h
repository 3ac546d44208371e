#pragma once

#include "reports/core/ClosingPeriod.h"
#include "reports/core/ReportTable.h"
#include "reports/core/SalesAnalysis.h"

#include <memory>

namespace kv::reports {

// 売上分析表 as tables, the same for its printout and its CSV file, with
// the selection in the heading and the count and sums under the rows.
namespace SalesAnalysisTables {

// One row per category that takes a slot, the grand totals under them.
std::unique_ptr<ReportTable> summary(const SalesAnalysisSummary& summary, const ReportPeriod& period);
// One row per ledger row of the entry; the table keeps the detail.
std::unique_ptr<ReportTable> detail(SalesAnalysisDetail detail, const ReportPeriod& period);

} // namespace SalesAnalysisTables

} // namespace kv::reports
